#include "platform/window_move.h"

#include <QWidget>

#include <windows.h>

namespace platform {

struct QuickWindowMove::Native {};

QuickWindowMove::QuickWindowMove(QWidget *window) : window_(window), native_(std::make_unique<Native>()) {}

QuickWindowMove::~QuickWindowMove() = default;

void QuickWindowMove::moveTo(const QPoint &topLeft)
{
    // A position change alone: no size, no z-order, no activation, and no
    // copy of the old contents (the picture is the same wherever it stands).
    SetWindowPos(reinterpret_cast<HWND>(window_->winId()), nullptr, topLeft.x(), topLeft.y(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
}

} // namespace platform
