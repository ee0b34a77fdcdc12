#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Rules for a desktop of one or more screens (a laptop and a projector),
// with every screen given by its geometry in desktop coordinates.

// The screen a window stands on: the one holding its centre, else the one it
// overlaps most, else the primary one. -1 only when there is no screen.
int screenOfWindow(const QRect &window, const QList<QRect> &screens, int primary);

// The desktop as one rectangle: the smallest one holding every screen.
QRect desktopBounds(const QList<QRect> &screens);

// Where a window goes after the screens changed (a projector unplugged):
// where it is while a piece of it at least `strip` pixels each way is still
// on some screen, else pulled onto the primary screen, as near to where it
// was as fits.
QPoint keepOnScreens(const QRect &window, const QList<QRect> &screens, const QRect &primary, int strip = 20);
// Its two halves: whether some screen shows a piece of the window at least
// `strip` pixels each way, and where a window goes that is pulled onto a
// screen (flush with the screen's far edges when it came from beyond them,
// never past its near ones).
bool showsOnScreens(const QRect &window, const QList<QRect> &screens, int strip = 20);
QPoint pullOntoScreen(const QRect &window, const QRect &screen);

// The area a cover takes on `screen`: the screen, grown by `margin` pixels
// to the right and below where no other screen lies there (a cover that
// reaches past the edge never blackens a strip of the neighbouring screen).
QRect coverArea(const QRect &screen, const QList<QRect> &screens, int margin);
