#include "platform/native_window.h"

#include <QWidget>

#include <windows.h>

namespace platform::native {

void applyOwner(QWidget *window, QWidget *owner)
{
    // An owned top-level window always stays above its owner, hides when the
    // owner is minimised and has no taskbar button of its own. The owner of
    // a top-level window is what GWLP_HWNDPARENT holds (the name is
    // historical: it sets the owner, not a parent).
    auto hwnd = reinterpret_cast<HWND>(window->internalWinId());
    if (!hwnd)
        return;
    const auto ownerHwnd = owner ? reinterpret_cast<HWND>(owner->internalWinId()) : nullptr;
    if (reinterpret_cast<HWND>(GetWindowLongPtrW(hwnd, GWLP_HWNDPARENT)) != ownerHwnd)
        SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerHwnd));
}

} // namespace platform::native
