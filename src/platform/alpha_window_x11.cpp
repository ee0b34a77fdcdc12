#include "platform/alpha_window.h"
#include "platform/native_window.h"

#include <QWidget>

namespace platform::native {

void applyAlphaPicture(QWidget *window, const QImage &picture)
{
    // X11 passes clicks through a window only where its shape leaves a hole;
    // alpha alone does not (and without a compositor half-transparent pixels
    // are blended onto black), so the shape is cut from the picture.
    window->setMask(opaqueRegion(picture));
}

} // namespace platform::native
