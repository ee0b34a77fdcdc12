#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRasterWindow>
#include <QRect>

// Helpers for desktops of high pixel density, where Qt scales the program
// (a laptop at 200 %, a projector at 100 % beside it).
namespace desktop {

// Sets an environment variable of the programs started while it lives
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), not of this test program,
// which keeps seeing the screens' own pixels.
class ProgramEnvironment {
public:
    ProgramEnvironment(const char *name, const QByteArray &value);
    ~ProgramEnvironment();
    ProgramEnvironment(const ProgramEnvironment &) = delete;
    ProgramEnvironment &operator=(const ProgramEnvironment &) = delete;

private:
    QByteArray name_;
    QByteArray previous_;
    bool had_;
};

// A window of this test program showing a different colour at nearly every
// pixel: any resampling of what it shows is seen.
class NoiseWindow : public QRasterWindow {
public:
    NoiseWindow(const QRect &geometry, quint32 seed);
    const QImage &picture() const { return picture_; }
    // Shows other noise (the screen changes under a frozen picture).
    void change(quint32 seed);
    // Whether the window has drawn what picture() holds and handed it to the
    // display.
    bool drawn() const { return drawnVersion_ == version_; }
    static QImage noise(QSize size, quint32 seed);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage picture_;
    int version_ = 0;
    int drawnVersion_ = -1;
};

// Mean difference of the colour channels, over the picture's fully opaque
// pixels, between the picture and the same place of the screen.
double meanDifference(const QImage &screen, const QPoint &at, const QImage &picture);

// Where the first shown window with that mark stands (empty when none is).
QRect windowRect(const QString &mark);
// Where a toolbar stands now (empty when it is hidden).
QRect toolbarRect();
// Rows of column x, between y0 and y1, whose pixel is exactly `colour`.
QList<int> rowsOf(const QImage &screen, int x, int y0, int y1, QRgb color);
// Clicks a toolbar button (named by its place in toolbar_map.h) on a
// toolbar scaled by `factor`, wherever it stands, once the toolbar is full
// and Podium holds the keyboard (clickToolbarButton).
void pressScaled(const QPoint &button, double factor);

} // namespace desktop
