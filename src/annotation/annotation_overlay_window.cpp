#include "annotation/annotation_overlay_window.h"

#include "annotation/drawing_canvas.h"
#include "platform/screen_capture.h"
#include "shell/app_paths.h"
#include "shell/screens.h"
#include "shell/settings_file.h"
#include "shell/trace.h"
#include "shell/window_roles.h"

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
    const QRect screen = toolbarScreenRect();
    return screen.isEmpty() ? QRect(0, 0, 800, 600) : screen;
}

} // namespace

AnnotationOverlayWindow::AnnotationOverlayWindow(AnnotationSession &session, NeighborWindows neighbors)
    : PodiumWindow(windowRole::kAnnotationOverlay, kOnTopToolFlags), session_(session), neighbors_(neighbors)
{
    canvas_ = new DrawingCanvas(this, {.textPoints = kOverlayTextPoints,
                                       .textTrigger = DrawingCanvas::TextTrigger::Click,
                                       .anchor = DrawingCanvas::Anchor::Screen});
    canvas_->setGeometry(rect());
    canvas_->setToolSource([this] { return currentTool(); });
    canvas_->setSettingsSource([this](ShapeTool tool) { return settingsFor(tool); });
    connect(canvas_, &DrawingCanvas::plainRightPress, this, [this] {
        restoreCursor();
        close();
    });
    // Fingers have no Esc: a tap of two fingers closes the overlay (a long
    // press does too, as the right click).
    connect(canvas_, &DrawingCanvas::twoFingerTapped, this, [this] {
        restoreCursor();
        close();
    });
    // The overlay covers the screen, so it sees every move of the mouse
    // there: the doodle pointer need not ask the display server for them.
    connect(canvas_, &DrawingCanvas::mouseMovedTo, this, [this](const QPoint &global) {
        if (session_.doodleActive)
            emit doodleMouseMoved(global);
    });
}

void AnnotationOverlayWindow::initialize()
{
    // Every pixel comes from the picture: no background fill before paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The whole screen, panels and docks included, as the covers: a
    // maximized window stops at the panel, which would stay live over the
    // frozen picture, and a full-screen one the window manager may stack
    // below a slide show it activates (after a dialog of the palette's).
    // Outside the window manager it stays above them all, and the palette
    // and the pointer picture are raised above it once it is up.
    setGeometry(primaryScreenRect());
}

void AnnotationOverlayWindow::resizeEvent(QResizeEvent *event)
{
    PodiumWindow::resizeEvent(event);
    canvas_->setGeometry(rect());
}

void AnnotationOverlayWindow::startPolyline()
{
    canvas_->startPolyline();
}

void AnnotationOverlayWindow::setToolCursor(ToolCursor cursor)
{
    canvas_->setToolCursor(cursor);
}

const QImage &AnnotationOverlayWindow::picture() const
{
    return canvas_->picture();
}

const ShapeEngine &AnnotationOverlayWindow::engine() const
{
    return canvas_->engine();
}

const ShapeSettingsSource *AnnotationOverlayWindow::settingsFor(ShapeTool tool) const
{
    if (tool == ShapeTool::Doodle)
        return &session_.doodlePen;
    return &session_.paletteSettings;
}

ShapeTool AnnotationOverlayWindow::currentTool() const
{
    if (session_.doodleActive)
        return ShapeTool::Doodle;
    return overlayTool(session_.selectedTool);
}

void AnnotationOverlayWindow::onShow()
{
    traceMark("overlay: opening");
    // What the screen shows where the toolbar and the palette stand, so
    // that the capture can tell when they are gone from it.
    PodiumWindow *toolbar = neighbors_.toolbar;
    PodiumWindow *pointer = neighbors_.pointer;
    QList<QRect> covering;
    if (toolbar && toolbar->isVisible())
        covering.append(toolbar->frameGeometry());
    if (palette_ && palette_->isVisible())
        covering.append(palette_->frameGeometry());
    const platform::ShownAreas shown = platform::rememberShownAreas(covering);
    if (toolbar)
        toolbar->hide();
    if (palette_ && palette_->isVisible())
        palette_->hide();
    traceMark("overlay: toolbar and palette hidden");

    // The picture is taken while nothing of ours covers the screen and
    // before this window is mapped.
    platform::settleHiddenWindows(shown);
    traceMark("overlay: screen settled");
    const QRect screenRect = primaryScreenRect();
    QScreen *screen = toolbarScreen();
    // At the screen's own pixels: on a high-density screen the frozen
    // picture is as sharp as the live one, and so is what is drawn on it.
    QImage desktopPicture = platform::captureScreen(screen);
    traceMark("overlay: screen captured");
    if (desktopPicture.isNull()) {
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        desktopPicture = QImage(screenRect.size() * ratio, QImage::Format_RGB32);
        desktopPicture.setDevicePixelRatio(ratio);
        desktopPicture.fill(Qt::white);
    }
    setGeometry(screenRect);
    canvas_->setPicture(desktopPicture);
    canvas_->open();
    traceMark("overlay: picture handed to the canvas");
    firstFrameDue_ = traceEnabled();

    if (session_.doodleActive) {
        const SettingsValues settings{SettingsFile(settingsFilePath())};
        DoodleSettings &pen = session_.doodlePen;
        pen.setColorName(settings.readString(kDoodleSection, QStringLiteral("bs"), QStringLiteral("clRed")));
        pen.width = settings.readInteger(kDoodleSection, QStringLiteral("bc"), kDefaultPenWidth);
        if (pointer)
            pointer->showOrRaise();
        hideCursor();
    } else {
        if (pointer && pointer->isVisible())
            pointer->close();
        // Only the palette opens the overlay with one of its tools.
        if (palette_)
            palette_->showOrRaise();
    }

    // Once mapped: take the keyboard (Esc) and keep the floating windows
    // above the frozen picture.
    QTimer::singleShot(0, this, [this, pointer] {
        if (!isVisible())
            return;
        activateWindow();
        if (pointer && pointer->isVisible())
            pointer->raise();
        if (palette_ && palette_->isVisible())
            palette_->raise();
    });
}

bool AnnotationOverlayWindow::event(QEvent *event)
{
    const bool handled = PodiumWindow::event(event);
    // An update request paints the window and hands the frame to the
    // display before it returns.
    if (firstFrameDue_ && event->type() == QEvent::UpdateRequest && isVisible()) {
        firstFrameDue_ = false;
        traceMark("overlay: first frame flushed");
    }
    return handled;
}

void AnnotationOverlayWindow::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        onClose();
    event->accept();
}

void AnnotationOverlayWindow::onClose()
{
    if (session_.doodleActive) {
        session_.doodleActive = false;
        if (neighbors_.pointer)
            neighbors_.pointer->close();
        if (neighbors_.toolbar)
            neighbors_.toolbar->showOrRaise();
    } else if (palette_ && overlayTool(session_.selectedTool) != ShapeTool::None) {
        // The tool's button goes back to unselected; the session keeps the
        // tool as it is.
        emit closedWithTool(session_.selectedTool);
    }
    canvas_->release();
    // The frozen picture and the steps drawn on it go: the next opening
    // takes the screen anew, and the capture reuses the picture's memory.
    canvas_->setPicture(QImage());
    restoreCursor();
}

void AnnotationOverlayWindow::hideCursor()
{
    if (!cursorHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        cursorHidden_ = true;
    }
}

void AnnotationOverlayWindow::restoreCursor()
{
    if (cursorHidden_) {
        QGuiApplication::restoreOverrideCursor();
        cursorHidden_ = false;
    }
}

void AnnotationOverlayWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    PodiumWindow::keyPressEvent(event);
}
