#include "annotation/magnifier_window.h"

#include "annotation/drawing_cursors.h"
#include "annotation/drawing_palette_window.h"
#include "annotation/magnifier_view.h"
#include "controls/pic_button.h"
#include "platform/screen_capture.h"
#include "shell/screens.h"
#include "shell/shared_state.h"
#include "shell/window_set.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

Tfd_frm::Tfd_frm() : PodiumWindow(QStringLiteral("fd_frm"), kOnTopToolFlags)
{
    setFixedSize(kMagnifierSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Timer1.setInterval(10);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &Tfd_frm::Timer1Timer);
}

void Tfd_frm::FormCreate()
{
    // First at the screen's centre; the first tick moves it to the mouse.
    move(ToolbarScreenRect().center() - rect().center());
}

void Tfd_frm::Open()
{
    platform::ShownAreas covered;
    if (ht_frm.made() && ht_frm->isVisible())
        covered = platform::rememberShownAreas({ht_frm->frameGeometry()});
    if (ht_frm.made())
        ht_frm.window()->hide();
    // The palette must be gone from the screen before it is pictured.
    platform::settleHiddenWindows(covered);
    // The screen the toolbar stands on, which the palette's overlay covers.
    QScreen *shown = ToolbarScreen();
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
    OpenWith(screen);
}

void Tfd_frm::OpenWith(const QImage &screen)
{
    ScreenImg = magnifierPicture(screen, size());
    Show();
}

void Tfd_frm::FormShow()
{
    ZoomFactor = kMagnifierZoom;
    setCursor(LoadDrawingCursor(DrawingCursor::FANGDA, devicePixelRatioF()));
    Timer1Timer();
    Timer1.start();
}

void Tfd_frm::Timer1Timer()
{
    // The picture is of one screen: the mouse in that screen's coordinates.
    const QPoint mouse = QCursor::pos() - origin_;
    const QPoint topLeft = origin_ + magnifierTopLeft(mouse, size());
    if (pos() != topLeft)
        move(topLeft);
    const QRect source = magnifierSource(mouse, size(), ZoomFactor);
    if (source != source_) {
        source_ = source;
        update();
    }
}

void Tfd_frm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (ScreenImg.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // Pixels are doubled, not smoothed: an enlargement, as a lens shows it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), ScreenImg, source_);
}

void Tfd_frm::mousePressEvent(QMouseEvent *)
{
    FormMouseDown();
}

void Tfd_frm::FormMouseDown()
{
    ScreenImg = QImage();
    Timer1.stop();
    close();
    if (ReturnToToolbar) {
        if (Main_Frm)
            Main_Frm.window()->Show();
    } else if (ht_frm) {
        ht_frm->UnselectToolButton(QStringLiteral("fd_pbtn"));
        ht_frm->Show();
    }
    ReturnToToolbar = false;
}
