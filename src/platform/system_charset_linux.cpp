#include "platform/system_charset.h"

#include <QStringDecoder>

#include <langinfo.h>

namespace platform {
namespace {

bool isUtf8Name(const QByteArray &name)
{
    const QByteArray n = name.toLower().replace('-', "").replace('_', "");
    return n == "utf8";
}

} // namespace

QByteArray systemCharset()
{
    // The locale's charset, as the C library was told it by LANG and LC_*.
    const QByteArray codeset(nl_langinfo(CODESET));
    if (codeset.isEmpty() || codeset == "ANSI_X3.4-1968" || codeset.toUpper() == "ASCII" ||
        codeset.toUpper() == "US-ASCII" || isUtf8Name(codeset))
        return QByteArrayLiteral("UTF-8");
    if (!QStringDecoder(codeset.constData()).isValid())
        return QByteArrayLiteral("UTF-8");
    return codeset;
}

} // namespace platform
