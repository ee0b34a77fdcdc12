#include "platform/pointer_motion.h"

#include <QMetaObject>
#include <QSet>

#include <windows.h>

namespace platform {
namespace {

// The armed watches. A low-level mouse hook runs on the thread that set it,
// inside that thread's message loop (Qt's event loop), so no lock is needed.
QSet<PointerMotionWatch *> &armedWatches()
{
    static QSet<PointerMotionWatch *> watches;
    return watches;
}

HHOOK hook = nullptr;

LRESULT CALLBACK mouseHook(int code, WPARAM message, LPARAM data)
{
    if (code == HC_ACTION && message == WM_MOUSEMOVE) {
        const auto *info = reinterpret_cast<const MSLLHOOKSTRUCT *>(data);
        // Moves a program makes (SendInput) are flagged as injected; only a
        // real device's count, as on other desktops.
        if (!(info->flags & LLMHF_INJECTED)) {
            const QSet<PointerMotionWatch *> watches = armedWatches();
            for (PointerMotionWatch *watch : watches) {
                watch->disarm();
                // Reported after the hook returns: Windows drops hooks that
                // take too long.
                QMetaObject::invokeMethod(watch, &PointerMotionWatch::moved, Qt::QueuedConnection);
            }
        }
    }
    return CallNextHookEx(hook, code, message, data);
}

void updateHook()
{
    if (!armedWatches().isEmpty() && !hook) {
        hook = SetWindowsHookExW(WH_MOUSE_LL, mouseHook, GetModuleHandleW(nullptr), 0);
    } else if (armedWatches().isEmpty() && hook) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
}

} // namespace

struct PointerMotionWatch::Native {};

PointerMotionWatch::PointerMotionWatch(QObject *parent) : QObject(parent), native_(std::make_unique<Native>()) {}

PointerMotionWatch::~PointerMotionWatch()
{
    disarm();
}

bool PointerMotionWatch::available() const
{
    return true;
}

void PointerMotionWatch::arm()
{
    armedWatches().insert(this);
    updateHook();
}

void PointerMotionWatch::disarm()
{
    armedWatches().remove(this);
    updateHook();
}

bool PointerMotionWatch::armed() const
{
    return armedWatches().contains(const_cast<PointerMotionWatch *>(this));
}

} // namespace platform
