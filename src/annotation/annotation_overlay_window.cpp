#include "annotation/annotation_overlay_window.h"

#include "annotation/drawing_canvas.h"
#include "annotation/drawing_palette_window.h"
#include "platform/screen_capture.h"
#include "pointer/pointer_window.h"
#include "shell/app_paths.h"
#include "shell/screens.h"
#include "shell/settings_file.h"
#include "shell/shared_state.h"
#include "shell/trace.h"
#include "shell/window_set.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

namespace {

const QString kDoodleSection = QStringLiteral("tuya");

// The overlay covers the screen the toolbar stands on.
QRect primaryScreenRect()
{
    const QRect screen = ToolbarScreenRect();
    return screen.isEmpty() ? QRect(0, 0, 800, 600) : screen;
}

} // namespace

TDraw_Frm::TDraw_Frm() : PodiumWindow(QStringLiteral("Draw_Frm"), Qt::Window | Qt::FramelessWindowHint)
{
    imgMain = new DrawingCanvas(this, {.textPoints = kOverlayTextPoints,
                                       .textTrigger = DrawingCanvas::TextTrigger::Click,
                                       .anchor = DrawingCanvas::Anchor::Screen});
    imgMain->setGeometry(rect());
    imgMain->setToolSource([this] { return currentTool(); });
    imgMain->setSettingsSource([this](ShapeTool tool) { return settingsFor(tool); });
    connect(imgMain, &DrawingCanvas::plainRightPress, this, [this] {
        restoreCursor();
        close();
    });
    // The overlay covers the screen, so it sees every move of the mouse
    // there: the doodle pointer need not ask the display server for them.
    connect(imgMain, &DrawingCanvas::mouseMovedTo, this, [](const QPoint &global) {
        if (DoodleActive && JB_Frm)
            JB_Frm->FollowMouse(global);
    });
}

void TDraw_Frm::FormCreate()
{
    // Every pixel comes from the picture: no background fill before paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(primaryScreenRect());
    // Maximized, not merely screen-sized: window managers treat a borderless
    // screen-sized window as full-screen and stack it above the stay-on-top
    // windows while it has the focus, which would hide the pointer picture
    // and the palette.
    setWindowState(Qt::WindowMaximized);
}

void TDraw_Frm::resizeEvent(QResizeEvent *event)
{
    PodiumWindow::resizeEvent(event);
    imgMain->setGeometry(rect());
}

void TDraw_Frm::StartPolyline()
{
    imgMain->startPolyline();
}

void TDraw_Frm::setToolCursor(ToolCursor cursor)
{
    imgMain->setToolCursor(cursor);
}

const QImage &TDraw_Frm::picture() const
{
    return imgMain->picture();
}

const ShapeEngine &TDraw_Frm::engine() const
{
    return imgMain->engine();
}

const ShapeSettingsSource *TDraw_Frm::settingsFor(ShapeTool tool) const
{
    if (tool == ShapeTool::Doodle)
        return &doodle_;
    // The palette's colour, width and fill controls, read afresh each time.
    if (ht_frm)
        return ht_frm->Settings();
    return &paletteDefaults_;
}

ShapeTool TDraw_Frm::currentTool() const
{
    if (DoodleActive)
        return ShapeTool::Doodle;
    if (!strList.contains(CurDrawTool))
        return ShapeTool::None;
    return overlayToolFromButton(CurDrawTool);
}

void TDraw_Frm::FormShow()
{
    TraceMark("overlay: opening");
    // What the screen shows where the toolbar and the palette stand, so
    // that the capture can tell when they are gone from it.
    QList<QRect> covering;
    if (Main_Frm && Main_Frm.window()->isVisible())
        covering.append(Main_Frm.window()->frameGeometry());
    if (ht_frm.made() && ht_frm->isVisible())
        covering.append(ht_frm->frameGeometry());
    const platform::ShownAreas shown = platform::rememberShownAreas(covering);
    if (Main_Frm)
        Main_Frm.window()->hide();
    if (ht_frm.made() && ht_frm->isVisible())
        ht_frm->hide();
    TraceMark("overlay: toolbar and palette hidden");

    // The picture is taken while nothing of ours covers the screen and
    // before this window is mapped.
    platform::settleHiddenWindows(shown);
    TraceMark("overlay: screen settled");
    const QRect screenRect = primaryScreenRect();
    QScreen *screen = ToolbarScreen();
    // At the screen's own pixels: on a high-density screen the frozen
    // picture is as sharp as the live one, and so is what is drawn on it.
    QImage FDesktopBits = platform::captureScreen(screen);
    TraceMark("overlay: screen captured");
    if (FDesktopBits.isNull()) {
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        FDesktopBits = QImage(screenRect.size() * ratio, QImage::Format_RGB32);
        FDesktopBits.setDevicePixelRatio(ratio);
        FDesktopBits.fill(Qt::white);
    }
    setGeometry(screenRect);
    imgMain->setPicture(FDesktopBits);
    imgMain->open();
    TraceMark("overlay: picture handed to the canvas");
    firstFrameDue_ = TraceEnabled();

    if (DoodleActive) {
        const SettingsValues settings{SettingsFile(SettingsFilePath())};
        doodle_.colourName = settings.ReadString(kDoodleSection, QStringLiteral("bs"), QStringLiteral("clRed"));
        doodle_.width = settings.ReadInteger(kDoodleSection, QStringLiteral("bc"), kDefaultPenWidth);
        if (JB_Frm)
            JB_Frm.window()->Show();
        hideCursor();
    } else {
        if (JB_Frm && JB_Frm.window()->isVisible())
            JB_Frm.window()->close();
        if (ht_frm)
            ht_frm->Show();
        strList = overlayToolButtons();
    }

    // Once mapped: take the keyboard (Esc) and keep the floating windows
    // above the frozen picture.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        activateWindow();
        if (JB_Frm && JB_Frm.window()->isVisible())
            JB_Frm.window()->raise();
        if (ht_frm.made() && ht_frm->isVisible())
            ht_frm->raise();
    });
}

bool TDraw_Frm::event(QEvent *event)
{
    const bool handled = PodiumWindow::event(event);
    // An update request paints the window and hands the frame to the
    // display before it returns.
    if (firstFrameDue_ && event->type() == QEvent::UpdateRequest && isVisible()) {
        firstFrameDue_ = false;
        TraceMark("overlay: first frame flushed");
    }
    return handled;
}

void TDraw_Frm::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        FormClose();
    event->accept();
}

void TDraw_Frm::FormClose()
{
    if (DoodleActive) {
        DoodleActive = false;
        if (JB_Frm)
            JB_Frm.window()->close();
        if (Main_Frm)
            Main_Frm.window()->Show();
    } else if (ht_frm && strList.contains(CurDrawTool)) {
        // The tool's button goes back to unselected; CurDrawTool itself
        // stays as it is.
        ht_frm->UnselectToolButton(CurDrawTool);
    }
    imgMain->release();
    // The frozen picture and the steps drawn on it go: the next opening
    // takes the screen anew, and the capture reuses the picture's memory.
    imgMain->setPicture(QImage());
    restoreCursor();
}

void TDraw_Frm::hideCursor()
{
    if (!cursorHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        cursorHidden_ = true;
    }
}

void TDraw_Frm::restoreCursor()
{
    if (cursorHidden_) {
        QGuiApplication::restoreOverrideCursor();
        cursorHidden_ = false;
    }
}

void TDraw_Frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    PodiumWindow::keyPressEvent(event);
}
