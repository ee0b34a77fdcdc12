/*
 * Builds fonts from ordered family lists, so that a glyph missing in one face is looked for in the
 * next.
 */
#include "shell/cjk_fonts.h"

#include <QStringList>

namespace {

QFont pinned(const QStringList &families)
{
    // The list must not be empty, as first() needs an element; setFamilies then gives the font the
    // whole fallback order.
    QFont font(families.first());
    font.setFamilies(families);
    return font;
}

} // namespace

QFont songFont()
{
    return pinned({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                   QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
}

QFont heiFont()
{
    return pinned({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei")});
}

QFont cjkBehind(const QString &firstFamily)
{
    return pinned({firstFamily, QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
}
