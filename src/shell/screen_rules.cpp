/*
 * Plain rectangle arithmetic on the screens passed in, with no state and no calls to the display.
 * keepOnScreens() joins the test in showsOnScreens() to the move in pullOntoScreen(); the other
 * functions stand alone.
 */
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
    // Starting at 0 leaves best at -1 unless something really overlaps; equal areas go to the
    // earlier screen.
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
    // An index out of range, such as -1, falls back to the first screen.
    return primary >= 0 && primary < screens.size() ? primary : 0;
}

QRect desktopBounds(const QList<QRect> &screens)
{
    QRect bounds;
    for (const QRect &screen : screens)
        bounds = bounds.united(screen);
    return bounds;
}

bool showsOnScreens(const QRect &window, const QList<QRect> &screens, int strip)
{
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(window);
        // A window narrower than strip needs only its own width. Pieces on two screens are not
        // added up.
        if (common.width() >= std::min(strip, window.width()) && common.height() >= std::min(strip, window.height()))
            return true;
    }
    return false;
}

QPoint pullOntoScreen(const QRect &window, const QRect &screen)
{
    // right() is the last pixel inside, hence the + 1: on a screen 0 to 1919, a window 300 wide at
    // 2500 goes to 1620. The outer max wins for a window wider than the screen, keeping its left
    // edge visible.
    const int left = std::max(screen.left(), std::min(window.left(), screen.right() + 1 - window.width()));
    const int top = std::max(screen.top(), std::min(window.top(), screen.bottom() + 1 - window.height()));
    return {left, top};
}

QPoint keepOnScreens(const QRect &window, const QList<QRect> &screens, const QRect &primary, int strip)
{
    return showsOnScreens(window, screens, strip) ? window.topLeft() : pullOntoScreen(window, primary);
}

QRect coverArea(const QRect &screen, const QList<QRect> &screens, int margin)
{
    auto nothingThere = [&](const QRect &strip) {
        for (const QRect &other : screens) {
            if (other != screen && other.intersects(strip))
                return false;
        }
        return true;
    };
    QRect area = screen;
    // Reaches margin below the screen too, so a screen touching only at the lower right corner
    // stops the growth to the right.
    if (nothingThere(QRect(screen.right() + 1, screen.top(), margin, screen.height() + margin)))
        area.setWidth(area.width() + margin);
    // Uses the width already grown, so the right side must be settled first.
    if (nothingThere(QRect(screen.left(), screen.bottom() + 1, area.width(), margin)))
        area.setHeight(area.height() + margin);
    return area;
}
