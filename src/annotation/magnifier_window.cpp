#include "annotation/magnifier_window.h"

#include "annotation/drawing_cursors.h"
#include "annotation/drawing_palette_window.h"
#include "annotation/magnifier_view.h"
#include "controls/picture_button.h"
#include "platform/screen_capture.h"
#include "shell/screens.h"
#include "shell/window_roles.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

MagnifierWindow::MagnifierWindow(AnnotationSession &session, DrawingPaletteWindow *palette, PodiumWindow *toolbar)
    : PodiumWindow(windowRole::kMagnifier, kOnTopToolFlags), session_(session), palette_(palette), toolbar_(toolbar)
{
    setFixedSize(kMagnifierSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    followTimer.setInterval(10);
    followTimer.setTimerType(Qt::PreciseTimer);
    connect(&followTimer, &QTimer::timeout, this, &MagnifierWindow::followStep);
}

void MagnifierWindow::initialize()
{
    // First at the screen's centre; the first tick moves it to the mouse.
    move(toolbarScreenRect().center() - rect().center());
}

void MagnifierWindow::open()
{
    platform::ShownAreas covered;
    if (palette_ && palette_->isVisible())
        covered = platform::rememberShownAreas({palette_->frameGeometry()});
    if (palette_)
        palette_->hide();
    // The palette must be gone from the screen before it is pictured.
    platform::settleHiddenWindows(covered);
    // The screen the toolbar stands on, which the palette's overlay covers.
    QScreen *shown = toolbarScreen();
    QImage screen = platform::captureScreen(shown);
    if (screen.isNull()) {
        screen = QImage(shown ? shown->geometry().size() : QSize(800, 600), QImage::Format_RGB32);
        screen.fill(Qt::white);
    }
    // The lens works in the program's coordinates: a high-density screen's
    // picture is brought down to that size.
    if (screen.devicePixelRatio() != 1.0) {
        const QSize size = screen.deviceIndependentSize().toSize();
        screen = screen.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        screen.setDevicePixelRatio(1.0);
    }
    origin_ = shown ? shown->geometry().topLeft() : QPoint();
    openWith(screen);
}

void MagnifierWindow::openWith(const QImage &screen)
{
    screen_ = magnifierPicture(screen, size());
    showOrRaise();
}

void MagnifierWindow::onShow()
{
    zoom_ = kMagnifierZoom;
    setCursor(loadDrawingCursor(DrawingCursor::FANGDA, devicePixelRatioF()));
    followStep();
    followTimer.start();
}

void MagnifierWindow::followStep()
{
    // The picture is of one screen: the mouse in that screen's coordinates.
    const QPoint mouse = QCursor::pos() - origin_;
    const QPoint topLeft = origin_ + magnifierTopLeft(mouse, size());
    if (pos() != topLeft)
        move(topLeft);
    const QRect source = magnifierSource(mouse, size(), zoom_);
    if (source != source_) {
        source_ = source;
        update();
    }
}

void MagnifierWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (screen_.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // Pixels are doubled, not smoothed: an enlargement, as a lens shows it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), screen_, source_);
}

void MagnifierWindow::mousePressEvent(QMouseEvent *)
{
    closeLens();
}

void MagnifierWindow::closeLens()
{
    screen_ = QImage();
    followTimer.stop();
    close();
    // It is opened from the palette only, whatever the teacher used before
    // (the whiteboard, say), so that is where it goes back to.
    if (palette_) {
        palette_->unselectToolButton(PaletteTool::Magnifier);
        palette_->showOrRaise();
    } else if (toolbar_) {
        toolbar_->showOrRaise();
    }
}
