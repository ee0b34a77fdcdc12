#include "support/wait_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <algorithm>

namespace support {

void letTimePass(int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A plain processEvents outside an event loop never deletes what
        // deleteLater() handed it; a widget closed during the wait would
        // stay.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 left = ms - clock.elapsed();
        if (left <= 0)
            return;
        // A short nap, so that a waiting test leaves the cores to the
        // program it waits for.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 2)));
    }
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int lookEveryMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (condition())
            return true;
        letTimePass(std::max(1, lookEveryMs));
    }
    return condition();
}

} // namespace support
