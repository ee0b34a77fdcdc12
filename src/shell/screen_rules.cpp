#include "shell/screen_rules.h"

#include <algorithm>

int screenOfWindow(const QRect &window, const QList<QRect> &screens, int primary)
{
    if (screens.isEmpty())
        return -1;
    for (int i = 0; i < screens.size(); ++i) {
        if (screens[i].contains(window.center()))
            return i;
    }
    int best = -1;
    qint64 bestArea = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect common = screens[i].intersected(window);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    if (best >= 0)
        return best;
    return primary >= 0 && primary < screens.size() ? primary : 0;
}

QRect desktopBounds(const QList<QRect> &screens)
{
    QRect bounds;
    for (const QRect &screen : screens)
        bounds = bounds.united(screen);
    return bounds;
}

QPoint keepOnScreens(const QRect &window, const QList<QRect> &screens, const QRect &primary, int strip)
{
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(window);
        if (common.width() >= std::min(strip, window.width()) && common.height() >= std::min(strip, window.height()))
            return window.topLeft();
    }
    // Flush with the primary screen's far edges when it is pulled in from
    // beyond them, never past its near ones.
    const int left = std::max(primary.left(), std::min(window.left(), primary.right() + 1 - window.width()));
    const int top = std::max(primary.top(), std::min(window.top(), primary.bottom() + 1 - window.height()));
    return {left, top};
}
