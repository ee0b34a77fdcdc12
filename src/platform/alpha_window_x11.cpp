#include "platform/alpha_window.h"
#include "platform/compositor_x11.h"
#include "platform/native_window.h"

#include <QGuiApplication>
#include <QWidget>

namespace platform::native {

bool blendsTranslucentPixels()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Off X (the tests' offscreen platform) pictures are drawn as they are.
    if (!x11 || !x11->connection())
        return true;
    return x11::compositorRuns(x11->connection());
}

void applyAlphaPicture(QWidget *window, const QImage &picture)
{
    // X11 passes clicks through a window only where its shape leaves a hole;
    // alpha alone does not, so the shape is cut from the picture.
    window->setMask(opaqueRegion(picture));
}

} // namespace platform::native
