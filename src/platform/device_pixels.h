#pragma once

#include <QRegion>

namespace platform {

// A region found in a picture's device pixels (a picture made for a screen
// of 150 % or 200 %), in the program's coordinates: every device pixel's
// logical pixel is in, so a window shaped by it never cuts into its art.
QRegion logicalRegion(const QRegion &devicePixels, qreal ratio);

} // namespace platform
