/*
 * Sets up programs and windows for tests at high pixel density and measures the screen's pixels.
 * An environment override must stand before a program starts, since a child process gets its copy
 * then. A noise window counts its pictures, and painting catches up with that count, so drawn()
 * tells when a grab can show the current one.
 */
#include "scaled_desktop.h"

#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QPainter>
#include <QRandomGenerator>

namespace desktop {

ProgramEnvironment::ProgramEnvironment(const char *name, const QByteArray &value)
    : name_(name), previous_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
}

ProgramEnvironment::~ProgramEnvironment()
{
    // An unset variable also reads as empty, so had_ decides between restoring and removing.
    // Overlapping overrides of one name must end in reverse order.
    if (had_)
        qputenv(name_.constData(), previous_);
    else
        qunsetenv(name_.constData());
}

NoiseWindow::NoiseWindow(const QRect &geometry, quint32 seed) : picture_(noise(geometry.size(), seed))
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    setGeometry(geometry);
    show();
}

void NoiseWindow::change(quint32 seed)
{
    picture_ = noise(picture_.size(), seed);
    // drawn() is false from here until the next paintEvent(), as update() only schedules it.
    ++version_;
    update();
}

QImage NoiseWindow::noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

void NoiseWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, picture_);
    // The window flushes what it painted as soon as this returns, before any
    // other event of the test program runs.
    drawnVersion_ = version_;
}

double meanDifference(const QImage &screen, const QPoint &at, const QImage &picture)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) != 255 || !screen.rect().contains(at.x() + x, at.y() + y))
                continue;
            const QRgb s = screen.pixel(at.x() + x, at.y() + y);
            // The three channels are added, not averaged: a pixel off by 10 in each counts as 30.
            sum += qAbs(qRed(p) - qRed(s)) + qAbs(qGreen(p) - qGreen(s)) + qAbs(qBlue(p) - qBlue(s));
            ++n;
        }
    // With no pixel compared, the huge value keeps an upper-limit check from passing.
    return n ? sum / n : 1e9;
}

QRect windowRect(const QString &mark)
{
    return visibleWindows(mark).value(0);
}

QRect toolbarRect()
{
    return windowRect(windowRole::kToolbar);
}

QList<int> rowsOf(const QImage &screen, int x, int y0, int y1, QRgb color)
{
    QList<int> rows;
    // Both ends count, and the masks leave alpha out of the comparison.
    for (int y = y0; y <= y1; ++y)
        if ((screen.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
            rows.append(y);
    return rows;
}

void pressScaled(const QPoint &button, double factor)
{
    clickToolbarButton(button, factor);
}

} // namespace desktop
