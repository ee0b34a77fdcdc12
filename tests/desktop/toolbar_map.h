#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QtMath>

// Where the toolbar and its buttons stand on the 1920 x 1080 test screen
// while the toolbar is at its starting place, so that tests name a button
// instead of repeating its coordinates.
namespace desktop::toolbar {

// The toolbar's top-left corner when the program starts.
inline constexpr QPoint kStart{1770, 800};

// A point inside the toolbar, given in the toolbar's own coordinates.
constexpr QPoint at(int x, int y)
{
    return kStart + QPoint(x, y);
}

// The name plate at the top: part of the toolbar's body, no button there.
inline constexpr QPoint kPlate = at(60, 20);
// Where a test takes hold of the toolbar to drag it: the plate, a little
// lower.
inline constexpr QPoint kGrip = at(60, 30);
// The top-left corner of the toolbar's square, cut away in every form: a
// click there reaches the window below.
inline constexpr QPoint kCutCorner = at(6, 6);

// The centres of the fourteen buttons.
inline constexpr QPoint kPointer = at(71, 67);
inline constexpr QPoint kDrawing = at(103, 68);
inline constexpr QPoint kHappy = at(56, 102);
inline constexpr QPoint kRollCall = at(97, 99);
inline constexpr QPoint kCountdown = at(65, 132);
inline constexpr QPoint kSad = at(100, 133);
inline constexpr QPoint kWhiteboard = at(20, 166);
inline constexpr QPoint kReader = at(51, 169);
inline constexpr QPoint kMedia = at(80, 169);
inline constexpr QPoint kBlankScreen = at(107, 165);
inline constexpr QPoint kSpotlight = at(18, 197);
inline constexpr QPoint kSettings = at(48, 198);
inline constexpr QPoint kHelp = at(76, 197);
inline constexpr QPoint kExit = at(105, 197);

// A point of the map as an offset from the toolbar's corner, wherever the
// toolbar stands, on a toolbar scaled by `factor`.
inline QPoint offset(const QPoint &point, double factor = 1.0)
{
    const QPoint fromCorner = point - kStart;
    return QPoint(qRound(fromCorner.x() * factor), qRound(fromCorner.y() * factor));
}

// One of the toolbar's pictures, as the build made it.
inline QImage art(const QString &name)
{
    return QImage(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/toolbar/") + name +
                  QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace desktop::toolbar
