// svg IN.svg OUT.png WIDTH HEIGHT [KEY=VALUE ...]
// Renders an SVG onto a fully transparent picture of exactly the given size.
// {{KEY}} placeholders in the source are replaced first, so one drawing can
// yield several variants (the toolbar's hover pictures, for instance).
#include "artgen_registry.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {
int renderSvg(const QStringList &args)
{
    if (args.size() < 4) {
        std::fprintf(stderr, "svg: IN OUT WIDTH HEIGHT [KEY=VALUE ...]\n");
        return 2;
    }
    QFile in(args[0]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "svg: cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    for (const QString &pair : args.mid(4)) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq <= 0)
            continue;
        text.replace(QStringLiteral("{{") + pair.left(eq) + QStringLiteral("}}"), pair.mid(eq + 1));
    }
    QSvgRenderer renderer(text.toUtf8());
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svg: %s is not a valid drawing\n", qPrintable(args[0]));
        return 1;
    }
    const int w = args[2].toInt();
    const int h = args[3].toInt();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, w, h));
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(args[1], "PNG")) {
        std::fprintf(stderr, "svg: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
} // namespace

PODIUM_ART_GENERATOR(svg, renderSvg);
