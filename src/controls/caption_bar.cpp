/*
 * Paints a title bar across the top of its window and turns mouse input on it into either a window
 * move or a close request. Where the left button goes down decides which: inside closeBox() it
 * arms the box, elsewhere the gesture goes to drag_. Painting and hit testing both ask closeBox(),
 * so the drawn box and the clickable one coincide.
 */
#include "controls/caption_bar.h"

#include "controls/picture_drag.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kCloseBoxWidth = 44;
// How much of the bar stays on the desktop however far it is dragged.
constexpr int kReachable = 80;

const QColor kBarTop(0x3b, 0x7b, 0xf0);
const QColor kBarBottom(0x1d, 0x4f, 0xb8);
const QColor kCloseHot(0xe8, 0x11, 0x23);
const QColor kClosePressed(0xa8, 0x0d, 0x1a);

// With no primary screen this is an empty rectangle, which keepBarReachable takes as no limit.
QRect desktopRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

} // namespace

CaptionBar::CaptionBar(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("CaptionBar"));
    setGeometry(0, 0, window->width(), kHeight);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The corner moves by the mouse's distance from the origin, then is limited; the desktop is
    // read anew on each call.
    drag_ = new PictureDrag(window, [window](QPoint topLeft, QPoint mouse, QPoint origin) {
        return keepBarReachable(topLeft + mouse - origin, window->size(), desktopRect());
    });
    drag_->setActivateOnPress(true);
}

QRect CaptionBar::closeBox() const
{
    return QRect(width() - kCloseBoxWidth, 0, kCloseBoxWidth, height());
}

QPoint CaptionBar::keepBarReachable(QPoint proposed, QSize window, const QRect &desktop)
{
    if (desktop.isEmpty())
        return proposed;
    // On a desktop 1920 wide starting at 0, a window 400 wide keeps x from -320 to 1840, so 80
    // pixels stay visible at either end. std::clamp needs the low limit not above the high one, so
    // the two widths must add up to at least 160.
    const int left =
        std::clamp(proposed.x(), desktop.left() - window.width() + kReachable, desktop.right() + 1 - kReachable);
    const int top = std::clamp(proposed.y(), desktop.top(), desktop.bottom() + 1 - kHeight);
    return {left, top};
}

void CaptionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, kBarTop);
    fill.setColorAt(1, kBarBottom);
    painter.fillRect(rect(), fill);

    int textLeft = 10;
    const QIcon icon = window()->windowIcon();
    if (!icon.isNull()) {
        const int side = 18;
        painter.drawPixmap(QRect(9, (height() - side) / 2, side, side), icon.pixmap(side, side, QIcon::Normal));
        textLeft = 9 + side + 7;
    }
    const QRect box = closeBox();
    const QRect textArea(textLeft, 0, box.left() - textLeft - 6, height());
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, textArea.width()));

    if (hot_)
        painter.fillRect(box, pressedInBox_ ? kClosePressed : kCloseHot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = QRectF(box).center();
    const qreal arm = 5.5;
    painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

void CaptionBar::setHot(bool hot)
{
    if (hot_ != hot) {
        hot_ = hot;
        update(closeBox());
    }
}

void CaptionBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (closeBox().contains(at)) {
        pressedInBox_ = true;
        setHot(true);
        // setHot repaints only on a change, and hovering may have made the box hot already, so the
        // pressed colour needs its own repaint.
        update(closeBox());
        return;
    }
    dragging_ = true;
    drag_->press(at);
}

void CaptionBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (dragging_) {
        drag_->moveTo(at);
        return;
    }
    setHot(closeBox().contains(at));
}

void CaptionBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    if (!pressedInBox_)
        return;
    // Cleared before the repaint so the box drops its pressed colour, and before the signal so the
    // owner's handler finds the press finished.
    pressedInBox_ = false;
    const bool inside = closeBox().contains(event->position().toPoint());
    setHot(inside);
    update(closeBox());
    if (inside)
        emit closeClicked();
}

void CaptionBar::leaveEvent(QEvent *event)
{
    // During a press begun in the box, mouse moves and the release set the highlight instead.
    if (!pressedInBox_)
        setHot(false);
    QWidget::leaveEvent(event);
}
