#include "annotation/drawing_canvas.h"

#include "annotation/drawing_cursors.h"
#include "annotation/page_saving.h"
#include "shell/cjk_fonts.h"
#include "shell/trace.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// The box as designed; it grows to the right with longer text.
constexpr int kTextBoxLeft = 56;
constexpr int kTextBoxTop = 95;
constexpr int kTextBoxWidth = 345;
constexpr int kTextBoxHeight = 64;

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

OverlayTextEdit::OverlayTextEdit(QWidget *parent) : QLineEdit(parent) {}

void OverlayTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OverlayTextEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the same window counts; switching
    // to another window keeps the text, and a press on the canvas itself
    // commits or keeps the box as the text tool decides.
    QWidget *next = QApplication::focusWidget();
    if (next && next != this && next != parentWidget() && next->window() == window())
        emit exited();
}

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

    // The text box, textEdit_, is made at the first use of the text tool: a
    // line edit lays out its text as it is made, which reads the machine's
    // font list and loads the Chinese face, megabytes that a drawing without
    // text does without (see textEdit()).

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

    clock_.start();
    frameTimer_ = new QTimer(this);
    frameTimer_->setSingleShot(true);
    frameTimer_->setTimerType(Qt::PreciseTimer);
    connect(frameTimer_, &QTimer::timeout, this, &DrawingCanvas::paintFrame);
}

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
        showNotice(QStringLiteral("画面已保存到 %1").arg(QDir::toNativeSeparators(result.path)), false);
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
    const QRegion area = fromPicture(changed);
    if (!stroking_) {
        update(area);
        return;
    }
    // A mouse reports more moves than the display shows frames; each
    // painting is a copy to the display server and a recomposition of the
    // screen. Time is cut into frames of the display: the first move of a
    // frame is painted at once, later ones of the same frame at the start
    // of the next.
    frameRegion_ += area;
    if (frameTimer_->isActive())
        return;
    const qint64 frame = frameMs(this);
    const qint64 now = clock_.elapsed();
    const qint64 wait = now / frame == lastFrame_ ? (now / frame + 1) * frame - now : 0;
    frameTimer_->start(static_cast<int>(wait));
}

bool DrawingCanvas::frameWaiting() const
{
    return frameTimer_->isActive();
}

void DrawingCanvas::paintFrame()
{
    frameTimer_->stop();
    const QRegion area = std::exchange(frameRegion_, QRegion());
    if (area.isEmpty() || !isVisible())
        return;
    lastFrame_ = clock_.elapsed() / frameMs(this);
    traceMark("ink: frame painting");
    // Painted and handed to the display before it returns.
    repaint(area);
    traceMark("ink: frame flushed");
}

void DrawingCanvas::strokeStarted()
{
    if (stroking_)
        return;
    stroking_ = true;
    // The toolkit drops moves that queue up while the program is busy and
    // keeps only the last; a stroke must pass through every point the mouse
    // reported, so they are all kept while it lasts.
    compressedMoves_ = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
}

void DrawingCanvas::strokeEnded()
{
    if (!stroking_)
        return;
    stroking_ = false;
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, compressedMoves_);
    // The end of a stroke is shown at once.
    paintFrame();
}

void DrawingCanvas::hideEvent(QHideEvent *event)
{
    strokeEnded();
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
    handlePress(event, false);
}

void DrawingCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    handlePress(event, true);
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (stroking_ && traceEnabled()) {
        // The display server's time of the move (milliseconds on its
        // monotonic clock) beside the mark's own, for the latency benchmark.
        char mark[64];
        std::snprintf(mark, sizeof mark, "ink: move %llu", static_cast<unsigned long long>(event->timestamp()));
        traceMark(mark);
    }
    emit mouseMovedTo(event->globalPosition().toPoint());
    handleMove(toPicture(event->position()));
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // A click (left press and release on the picture) is handled before the
    // release step, as the desktop orders them.
    if (event->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        if (options_.textTrigger == TextTrigger::Click && currentTool() == ShapeTool::Text &&
            rect().contains(event->position().toPoint()))
            textClick(toPicture(mapFromGlobal(QCursor::pos())));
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
    strokeStarted();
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
    strokeEnded();
}

void DrawingCanvas::textClick(QPoint at)
{
    const ShapeTool tool = prepare();
    QRegion changed;
    beginStep();
    OverlayTextEdit *box = textEdit();
    const ShapeTextBox::ClickResult result = textBox_.click(at, box->text(), engine_, options_.textPoints, &changed);
    drawn(changed);
    endStep();
    if (result == ShapeTextBox::ClickResult::Placed) {
        box->move(fromPicture(textBox_.topLeft()));
        QPalette colors = box->palette();
        const ShapeSettingsSource *settings = settingsSource_ ? settingsSource_(tool) : nullptr;
        colors.setColor(QPalette::Text, settings ? settings->currentPenColor() : kDefaultPenColor);
        box->setPalette(colors);
        box->show();
        box->raise();
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    hideTextBox();
}

OverlayTextEdit *DrawingCanvas::textEdit()
{
    if (textEdit_)
        return textEdit_;
    textEdit_ = new OverlayTextEdit(this);
    textEdit_->setObjectName(QStringLiteral("textEdit"));
    textEdit_->setGeometry(kTextBoxLeft, kTextBoxTop, kTextBoxWidth, kTextBoxHeight);
    QFont boxFont = songFont();
    boxFont.setPixelSize(textPixelSize(options_.textPoints));
    textEdit_->setFont(boxFont);
    textEdit_->setAttribute(Qt::WA_InputMethodEnabled);
    textEdit_->hide();
    connect(textEdit_, &OverlayTextEdit::enterPressed, this, &DrawingCanvas::textKeyPressed);
    connect(textEdit_, &OverlayTextEdit::exited, this, &DrawingCanvas::textEditLeft);
    connect(textEdit_, &QLineEdit::textChanged, this, [this](const QString &text) {
        const int needed = textEdit_->fontMetrics().horizontalAdvance(text) + textEdit_->height();
        textEdit_->resize(std::max(kTextBoxWidth, needed), textEdit_->height());
    });
    return textEdit_;
}

void DrawingCanvas::hideTextBox()
{
    if (!textEdit_)
        return; // never made, so never shown
    textEdit_->clear();
    // A hidden edit would otherwise keep the keyboard, and Esc would no
    // longer reach the window.
    if (textEdit_->hasFocus())
        textEdit_->clearFocus();
    textEdit_->hide();
}

void DrawingCanvas::textKeyPressed()
{
    prepare();
    beginStep();
    drawn(textBox_.commit(textEdit_->text(), engine_, options_.textPoints));
    endStep();
    hideTextBox();
}

void DrawingCanvas::textEditLeft()
{
    textBox_.discard();
    hideTextBox();
}
