#include "platform/system_charset.h"

namespace platform {

QByteArray systemCharset()
{
    // Qt's system converter is the ANSI code page (936 on Chinese Windows),
    // the charset Notepad and older programs save in.
    return {};
}

} // namespace platform
