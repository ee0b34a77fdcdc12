#include "annotation/drawing_canvas.h"

#include "annotation/drawing_cursors.h"
#include "annotation/page_saving.h"
#include "annotation/pressure_width.h"
#include "annotation/stroke_frame_pacer.h"
#include "controls/touch_gestures.h"
#include "platform/pointer_trail.h"
#include "shell/cjk_fonts.h"
#include "shell/trace.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QtMath>

#include <algorithm>
#include <cstdio>

namespace {

// Shift state "the right button alone": no key held, no other button.
bool isPlainRightPress(const QMouseEvent *event, bool doubleClick)
{
    constexpr Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !doubleClick && event->buttons() == Qt::RightButton && (event->modifiers() & keys) == 0;
}

// One frame of the display the canvas stands on, in milliseconds.
int frameMs(const QWidget *canvas)
{
    const QScreen *screen = canvas->screen();
    const qreal hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    return std::clamp(static_cast<int>(1000 / hz), 4, 34);
}

} // namespace

DrawingCanvas::DrawingCanvas(QWidget *parent, const Options &options) : QWidget(parent), options_(options)
{
    setObjectName(QStringLiteral("canvas"));
    // Every pixel comes from the picture: no background fill before paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Moves without a button keep the drawing position under the mouse.
    setMouseTracking(true);
    // A press on the page takes the keyboard from the host's width box, so
    // Ctrl+Z after drawing undoes the drawing, not the typing in the box.
    setFocusPolicy(Qt::ClickFocus);

    // The text box's edit is made at the first use of the text tool.
    textBox_ = new CanvasTextBox(this, options_.textPoints);
    connect(textBox_, &CanvasTextBox::enterPressed, this, &DrawingCanvas::textKeyPressed);
    connect(textBox_, &CanvasTextBox::exited, this, &DrawingCanvas::textEditLeft);

    // Window-wide, so they work whatever control of the host has the focus;
    // the text box keeps its own Ctrl+Z for the typed text.
    const auto shortcut = [this](const QKeySequence &keys, void (DrawingCanvas::*slot)()) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &DrawingCanvas::undo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &DrawingCanvas::redo);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &DrawingCanvas::redo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &DrawingCanvas::savePicture);

    pacer_ = new StrokeFramePacer({.frameMs = [this] { return frameMs(this); },
                                   .shown = [this] { return isVisible(); },
                                   .paintNow = [this](const QRegion &area) { repaint(area); },
                                   .paintLater = [this](const QRegion &area) { update(area); }},
                                  this);
    trail_ = std::make_unique<platform::PointerTrail>();

    touch_ = new TouchGestures(this, TouchGestures::Mode::InsteadOfMouse);
    connect(touch_, &TouchGestures::touched, this, &DrawingCanvas::handleTouch);
    // A long press is the right click: the stroke it began ends first.
    connect(touch_, &TouchGestures::longPressed, this, [this] {
        for (auto it = fingers_.begin(); it != fingers_.end(); ++it) {
            if (it->role == Finger::Role::First) {
                leftPressed_ = false;
                handleRelease(it->last);
            }
            it->role = Finger::Role::Ignored;
        }
        touchSpent_ = true;
        emit plainRightPress();
    });
    connect(touch_, &TouchGestures::tapped, this, [this](QPointF, int fingers) {
        if (fingers == 2)
            emit twoFingerTapped();
    });
}

DrawingCanvas::~DrawingCanvas() = default;

void DrawingCanvas::setPicture(const QImage &picture)
{
    engine_.setImage(picture);
    // The patches belong to the old picture.
    forgetHistory();
    update();
}

void DrawingCanvas::fillPicture(const QColor &color)
{
    beginStep();
    drawn(engine_.fillRect(engine_.image().rect(), color));
    endStep();
}

void DrawingCanvas::beginStep()
{
    history_.begin(engine_);
}

void DrawingCanvas::drawn(const QRegion &changed)
{
    history_.touch(changed);
    repaintPicture(changed);
}

void DrawingCanvas::endStep()
{
    // Fingers still down: their strokes end together (see finishTouch).
    if (fingersHoldStep_)
        return;
    if (history_.commit(engine_))
        emit historyChanged();
}

void DrawingCanvas::undo()
{
    if (!history_.canUndo())
        return;
    const QRegion changed = history_.undo(engine_);
    repaintPicture(changed);
    emit historyChanged();
}

void DrawingCanvas::redo()
{
    if (!history_.canRedo())
        return;
    const QRegion changed = history_.redo(engine_);
    repaintPicture(changed);
    emit historyChanged();
}

void DrawingCanvas::forgetHistory()
{
    history_.clear();
    emit historyChanged();
}

void DrawingCanvas::savePicture()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const PageSaveResult result = savePage(engine_.image(), pagePicturesFolder(), QDateTime::currentDateTime());
    QGuiApplication::restoreOverrideCursor();
    if (result.saved)
        showNotice(tr("画面已保存到 %1").arg(QDir::toNativeSeparators(result.path)), false);
    else
        showNotice(result.error, true);
}

void DrawingCanvas::showNotice(const QString &text, bool failure)
{
    // A child of the canvas, not a window of its own: it can never end up
    // behind the full-screen host it talks about.
    if (!notice_) {
        notice_ = new QLabel(this);
        notice_->setObjectName(QStringLiteral("saveNotice"));
        notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice_->setMargin(12);
        QFont font = songFont();
        font.setPixelSize(18);
        notice_->setFont(font);
        noticeTimer_ = new QTimer(this);
        noticeTimer_->setSingleShot(true);
        connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    }
    notice_->setStyleSheet(failure
                               ? QStringLiteral("QLabel { background: #b3261e; color: white; border-radius: 6px; }")
                               : QStringLiteral("QLabel { background: #1d4fb8; color: white; border-radius: 6px; }"));
    notice_->setText(text);
    notice_->adjustSize();
    notice_->move((width() - notice_->width()) / 2, height() - notice_->height() - 60);
    notice_->show();
    notice_->raise();
    // A failure stays longer: the teacher has to read why.
    noticeTimer_->start(failure ? 8000 : 4000);
}

void DrawingCanvas::setToolCursor(ToolCursor cursor)
{
    toolCursor_ = cursor;
    if (cursor == ToolCursor::Default)
        unsetCursor();
    else
        setCursor(cursorForTool(cursor, devicePixelRatioF()));
}

bool DrawingCanvas::event(QEvent *event)
{
    // On a screen of another density the cursor is made for that one.
    if (event->type() == QEvent::ScreenChangeInternal && toolCursor_ != ToolCursor::Default)
        setToolCursor(toolCursor_);
    return QWidget::event(event);
}

QPoint DrawingCanvas::imageOffset() const
{
    if (options_.anchor == Anchor::Canvas)
        return {};
    // Normally 0,0; a window manager that keeps a panel free places a
    // maximized window below or beside it.
    // On the screen it covers, which need not be the primary one.
    const QScreen *screen = this->screen();
    const QPoint screenTopLeft = screen ? screen->geometry().topLeft() : QPoint();
    return mapToGlobal(QPoint(0, 0)) - screenTopLeft;
}

QPoint DrawingCanvas::toPicture(QPointF at) const
{
    return ((at + imageOffset()) * engine_.pixelRatio()).toPoint();
}

QPoint DrawingCanvas::fromPicture(QPoint pixel) const
{
    const qreal ratio = engine_.pixelRatio();
    return QPoint(qFloor(pixel.x() / ratio), qFloor(pixel.y() / ratio)) - imageOffset();
}

QRegion DrawingCanvas::fromPicture(const QRegion &area) const
{
    const qreal ratio = engine_.pixelRatio();
    if (ratio == 1.0)
        return area.translated(-imageOffset());
    QRegion shown;
    for (const QRect &r : area) {
        const QPoint topLeft(qFloor(r.left() / ratio), qFloor(r.top() / ratio));
        const QPoint end(qCeil((r.right() + 1) / ratio), qCeil((r.bottom() + 1) / ratio));
        shown += QRect(topLeft, end - QPoint(1, 1));
    }
    return shown.translated(-imageOffset());
}

ShapeTool DrawingCanvas::currentTool() const
{
    if (eraserEnd_)
        return ShapeTool::Eraser;
    return toolSource_ ? toolSource_() : ShapeTool::None;
}

ShapeTool DrawingCanvas::prepare()
{
    const ShapeTool tool = currentTool();
    engine_.setSettingsSource(settingsSource_ ? settingsSource_(tool) : nullptr);
    return tool;
}

void DrawingCanvas::repaintPicture(const QRegion &changed)
{
    if (changed.isEmpty())
        return;
    pacer_->changed(fromPicture(changed));
}

bool DrawingCanvas::frameWaiting() const
{
    return pacer_->frameWaiting();
}

void DrawingCanvas::showEvent(QShowEvent *event)
{
    pacer_->setShown(true);
    trail_->setRecording(true);
    QWidget::showEvent(event);
}

void DrawingCanvas::hideEvent(QHideEvent *event)
{
    forgetTouch();
    pacer_->strokeEnded();
    pacer_->setShown(false);
    trail_->setRecording(false);
    QWidget::hideEvent(event);
}

void DrawingCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage &image = engine_.image();
    const QPoint offset = imageOffset();
    const qreal ratio = engine_.pixelRatio();
    const QRegion shown = fromPicture(QRegion(image.rect())) & event->region();
    for (const QRect &piece : shown) {
        // At the picture's ratio a piece covers exactly its pixels on a
        // screen of that density: copied one to one, never resampled.
        const QRect source = piece.translated(offset);
        painter.drawImage(
            QRectF(piece), image,
            QRectF(source.x() * ratio, source.y() * ratio, source.width() * ratio, source.height() * ratio));
    }
    // Beyond the picture (none yet, or a canvas larger than its page).
    for (const QRect &piece : event->region() - shown)
        painter.fillRect(piece, Qt::white);
}

void DrawingCanvas::mousePressEvent(QMouseEvent *event)
{
    // Moves before a press are not part of a stroke.
    trail_->missedBefore(*event);
    handlePress(event, false);
}

void DrawingCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    handlePress(event, true);
}

void DrawingCanvas::drawMissedMoves(const QMouseEvent &event)
{
    const QList<QPointF> missed = trail_->missedBefore(event);
    // Only a freehand stroke passes through its moves; a shape ends where
    // the last one went.
    const ShapeTool tool = currentTool();
    if (!pacer_->stroking() || (tool != ShapeTool::Pen && tool != ShapeTool::Doodle && tool != ShapeTool::Eraser))
        return;
    for (const QPointF &global : missed)
        handleMove(toPicture(mapFromGlobal(global)));
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (pacer_->stroking() && traceEnabled()) {
        // The display server's time of the move (milliseconds on its
        // monotonic clock) beside the mark's own, for the latency benchmark.
        char mark[64];
        std::snprintf(mark, sizeof mark, "ink: move %llu", static_cast<unsigned long long>(event->timestamp()));
        traceMark(mark);
    }
    emit mouseMovedTo(event->globalPosition().toPoint());
    drawMissedMoves(*event);
    handleMove(toPicture(event->position()));
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    drawMissedMoves(*event);
    // A click (left press and release on the picture) is handled before the
    // release step, as the desktop orders them.
    if (event->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        // Where the mouse is at the click; a finger's click is where it left.
        if (options_.textTrigger == TextTrigger::Click && currentTool() == ShapeTool::Text &&
            rect().contains(event->position().toPoint()))
            textClick(toPicture(fingerClick_ ? event->position() : mapFromGlobal(QCursor::pos())));
    }
    handleRelease(toPicture(event->position()));
}

void DrawingCanvas::handlePress(QMouseEvent *event, bool doubleClick)
{
    if (isPlainRightPress(event, doubleClick)) {
        emit plainRightPress();
        return;
    }
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    const QPoint at = toPicture(event->position());
    const ShapeTool tool = prepare();
    if (tool == ShapeTool::Text && options_.textTrigger == TextTrigger::Press) {
        textClick(at);
        return;
    }
    if (tool == ShapeTool::FloodFill) {
        beginStep();
        drawn(engine_.floodFill(at));
        endStep();
        return;
    }
    beginStep();
    pacer_->strokeStarted();
    drawn(engine_.press(tool, at));
}

void DrawingCanvas::handleMove(QPoint at)
{
    const ShapeTool tool = prepare();
    drawn(engine_.move(tool, at));
}

void DrawingCanvas::handleRelease(QPoint at)
{
    const ShapeTool tool = prepare();
    drawn(engine_.release(tool, at));
    endStep();
    pacer_->strokeEnded();
}

void DrawingCanvas::textClick(QPoint at)
{
    const ShapeTool tool = prepare();
    QRegion changed;
    beginStep();
    const ShapeTextBox::ClickResult result = textBox_->click(at, engine_, &changed);
    drawn(changed);
    endStep();
    if (result == ShapeTextBox::ClickResult::Placed) {
        const ShapeSettingsSource *settings = settingsSource_ ? settingsSource_(tool) : nullptr;
        textBox_->showAt(fromPicture(textBox_->topLeft()), settings ? settings->currentPenColor() : kDefaultPenColor);
        return;
    }
    textBox_->hide();
}

OverlayTextEdit *DrawingCanvas::textEdit()
{
    return textBox_->edit();
}

void DrawingCanvas::textKeyPressed()
{
    prepare();
    beginStep();
    drawn(textBox_->commit(engine_));
    endStep();
    textBox_->hide();
}

void DrawingCanvas::textEditLeft()
{
    textBox_->discard();
    textBox_->hide();
}

void DrawingCanvas::fingerMouseEvent(QEvent::Type type, const QTouchEvent *touch, QPointF at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // A mouse event of the mouse: one made for the touch screen would take
    // over the screen's first touch point, which another finger may be.
    QMouseEvent mouse(type, at, mapToGlobal(at), button, buttons, Qt::NoModifier);
    mouse.setTimestamp(touch->timestamp());
    const bool wasFinger = std::exchange(fingerClick_, true);
    switch (type) {
    case QEvent::MouseButtonPress:
        mousePressEvent(&mouse);
        break;
    case QEvent::MouseMove:
        mouseMoveEvent(&mouse);
        break;
    default:
        mouseReleaseEvent(&mouse);
        break;
    }
    fingerClick_ = wasFinger;
}

void DrawingCanvas::eraseUnderPalm(QPointF at, qreal diameter, QList<QRect> *erased)
{
    const QPoint centre = toPicture(at);
    const int half = std::max(1, qRound(diameter * engine_.pixelRatio() / 2));
    const QRect square(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
    erased->append(square);
    drawn(engine_.fillRect(square, Qt::white));
}

void DrawingCanvas::handleTouch(QTouchEvent *event)
{
    if (event->type() == QEvent::TouchCancel) {
        finishTouch();
        return;
    }
    for (const QEventPoint &point : event->points()) {
        const QPointF at = point.position();
        const qreal diameter = std::max(point.ellipseDiameters().width(), point.ellipseDiameters().height());
        switch (point.state()) {
        case QEventPoint::State::Pressed: {
            if (touchSpent_)
                break;
            Finger finger;
            const bool firstFree = std::none_of(fingers_.cbegin(), fingers_.cend(),
                                                [](const Finger &f) { return f.role == Finger::Role::First; }) &&
                                   !pacer_->stroking();
            if (TouchGestureRecognizer::isPalm(diameter)) {
                finger.role = Finger::Role::Palm;
                beginStep();
                fingersHoldStep_ = true;
                eraseUnderPalm(at, diameter, &finger.erased);
            } else if (firstFree) {
                finger.role = Finger::Role::First;
                finger.tool = currentTool();
                // Its step stays open until every finger has left.
                fingersHoldStep_ = true;
                fingerMouseEvent(QEvent::MouseButtonPress, event, at);
            } else if (const ShapeTool tool = currentTool(); tool == ShapeTool::Pen || tool == ShapeTool::Doodle) {
                finger.role = Finger::Role::Other;
                finger.tool = tool;
                beginStep();
                fingersHoldStep_ = true;
                pacer_->strokeStarted();
            }
            finger.last = toPicture(at);
            finger.points.append(finger.last);
            fingers_.insert(point.id(), finger);
            fingerOrder_.append(point.id());
            break;
        }
        case QEventPoint::State::Updated: {
            auto finger = fingers_.find(point.id());
            if (finger == fingers_.end())
                break;
            const QPoint to = toPicture(at);
            if (to == finger->last)
                break;
            switch (finger->role) {
            case Finger::Role::First:
                fingerMouseEvent(QEvent::MouseMove, event, at);
                break;
            case Finger::Role::Other:
                prepare();
                drawn(engine_.segment(finger->tool, finger->last, to));
                break;
            case Finger::Role::Palm:
                eraseUnderPalm(at, std::max(diameter, TouchGestureRecognizer::kPalmDiameter), &finger->erased);
                break;
            case Finger::Role::Ignored:
                break;
            }
            finger->last = to;
            finger->points.append(to);
            break;
        }
        case QEventPoint::State::Released: {
            auto finger = fingers_.find(point.id());
            if (finger == fingers_.end())
                break;
            if (finger->role == Finger::Role::First)
                fingerMouseEvent(QEvent::MouseButtonRelease, event, at);
            doneFingers_.insert(point.id(), *finger);
            fingers_.erase(finger);
            break;
        }
        default:
            break;
        }
    }
    if (fingers_.isEmpty())
        finishTouch();
}

void DrawingCanvas::finishTouch()
{
    for (auto it = fingers_.cbegin(); it != fingers_.cend(); ++it)
        doneFingers_.insert(it.key(), it.value());
    fingers_.clear();
    fingersHoldStep_ = false;
    // The strokes drawn at once become a step each, in the order the
    // fingers came, so that undo takes back one finger's stroke at a time:
    // the common step is taken back and each stroke drawn again as its own.
    QList<Finger> strokes;
    bool onlyStrokes = true; // no shape, text or fill among them
    for (const int id : std::as_const(fingerOrder_)) {
        const auto done = doneFingers_.constFind(id);
        if (done == doneFingers_.cend() || done->role == Finger::Role::Ignored)
            continue;
        if (done->role == Finger::Role::Palm || done->tool == ShapeTool::Pen || done->tool == ShapeTool::Doodle)
            strokes.append(*done);
        else
            onlyStrokes = false;
    }
    const bool several = onlyStrokes && strokes.size() > 1;
    endStep();
    if (several && history_.canUndo() && !pacer_->stroking()) {
        repaintPicture(history_.undo(engine_));
        for (const Finger &stroke : std::as_const(strokes)) {
            beginStep();
            if (stroke.role == Finger::Role::Palm) {
                for (const QRect &square : stroke.erased)
                    drawn(engine_.fillRect(square, Qt::white));
            } else {
                prepare();
                for (qsizetype i = 1; i < stroke.points.size(); ++i)
                    drawn(engine_.segment(stroke.tool, stroke.points[i - 1], stroke.points[i]));
            }
            endStep();
        }
    }
    doneFingers_.clear();
    fingerOrder_.clear();
    touchSpent_ = false;
    if (pacer_->stroking())
        pacer_->strokeEnded();
}

void DrawingCanvas::forgetTouch()
{
    fingers_.clear();
    doneFingers_.clear();
    fingerOrder_.clear();
    fingersHoldStep_ = false;
    touchSpent_ = false;
}

void DrawingCanvas::tabletEvent(QTabletEvent *event)
{
    // A pen's pressure sets the width along the stroke; its eraser end
    // erases. The mouse events the toolkit would make from it are not made.
    event->accept();
    const QPointF at = event->position();
    QMouseEvent mouse(event->type() == QEvent::TabletPress     ? QEvent::MouseButtonPress
                      : event->type() == QEvent::TabletRelease ? QEvent::MouseButtonRelease
                                                               : QEvent::MouseMove,
                      at, event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    mouse.setTimestamp(event->timestamp());
    switch (event->type()) {
    case QEvent::TabletPress:
        eraserEnd_ = event->pointerType() == QPointingDevice::PointerType::Eraser;
        pressureWidth_.start(event->pressure());
        engine_.setWidthFactor(pressureWidth_.factor());
        mousePressEvent(&mouse);
        break;
    case QEvent::TabletMove:
        if (pacer_->stroking())
            engine_.setWidthFactor(pressureWidth_.follow(event->pressure()));
        mouseMoveEvent(&mouse);
        break;
    case QEvent::TabletRelease:
        mouseReleaseEvent(&mouse);
        eraserEnd_ = false;
        engine_.setWidthFactor(1.0);
        break;
    default:
        event->ignore();
        break;
    }
}
