#pragma once

#include <QImage>
#include <QRegion>

class QWidget;

namespace platform {

// Makes the picture, with its own per-pixel transparency, the whole look of a
// top-level window: the window takes the picture's size at its current
// top-left corner, pixels with alpha 0 are cut out of the window so that
// clicks there reach whatever lies below, and the window's own painting and
// its children's are replaced by the picture. Calling it again swaps the
// picture in place. Visibility is left alone.
void setAlphaPicture(QWidget *window, const QImage &picture);

// The picture with every pixel either whole or gone: from half alpha up drawn
// opaque in its own colour, below that cut out. Where nothing blends
// half-transparent pixels (an X server without a compositor draws them over
// black) this is what the window shows, with clean edges instead of a dark
// fringe.
QImage withHardEdges(const QImage &picture);

// The part of a picture that is not fully transparent, built from the runs
// of each row.
QRegion opaqueRegion(const QImage &picture);

} // namespace platform
