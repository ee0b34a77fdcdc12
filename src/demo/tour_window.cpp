/*
 * Shows one page per tool: the toolbar, the tool's icon, its name and its summary. Buttons and
 * keys turn pages through showPage(), which clamps the index, renders the toolbar and icon images
 * once for that page and asks for a repaint. paintEvent() then only lays out these images and the
 * text, so it depends on showPage() having set page_, toolbar_ and icon_. With no pages, just the
 * background and the header's title are painted.
 */
#include "demo/tour_window.h"

#include "demo/toolbar_pictures.h"
#include "shell/cjk_fonts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kBlue(0x1d, 0x4f, 0xb8);
const QColor kInk(0x1f, 0x29, 0x37);
const QColor kGrey(0x6b, 0x72, 0x80);
constexpr double kToolbarScale = 2.2;
const QPointF kToolbarAt(70, 104);
const QRectF kIconBox(430, 118, 150, 150);

QFont faceAt(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

TourWindow::TourWindow(const QList<ToolPage> &pages, const QList<ToolbarButton> &buttons, const QString &toolbarSvg)
    : pages_(pages), buttons_(buttons), svg_(toolbarSvg)
{
    setWindowTitle(tr("Podium 功能演示"));
    // paintEvent() and the button geometry use coordinates laid out for this size, so a change
    // here means moving them too.
    setFixedSize(960, 620);
    setFont(faceAt(heiFont(), 18));

    previous_ = new QPushButton(tr("上一页"), this);
    next_ = new QPushButton(tr("下一页"), this);
    previous_->setGeometry(660, 552, 130, 42);
    next_->setGeometry(804, 552, 130, 42);
    // Keeps the keyboard with the window: a focused button would take Space for itself, and the
    // arrow keys could move the focus instead of turning the page.
    previous_->setFocusPolicy(Qt::NoFocus);
    next_->setFocusPolicy(Qt::NoFocus);
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    // Comes after both buttons are created, because showPage() enables and disables them.
    showPage(0);
}

// Returns a pointer into buttons_, valid as long as that list is not changed, or null when no
// button has the page's name. The first match wins.
const ToolbarButton *TourWindow::buttonOf(const ToolPage &page) const
{
    for (const ToolbarButton &b : buttons_)
        if (b.name == page.button)
            return &b;
    return nullptr;
}

void TourWindow::showPage(int index)
{
    if (pages_.isEmpty())
        return;
    // Callers pass page_ - 1 or page_ + 1 unchecked: on the first page -1 becomes 0, and on the
    // last of 12 pages 12 becomes 11.
    page_ = qBound(0, index, int(pages_.size()) - 1);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ < pages_.size() - 1);

    const qreal dpr = devicePixelRatioF();
    const ToolbarButton *button = buttonOf(pages_[page_]);
    const QPointF hover = button ? button->centre : QPointF();
    // Rendered in device pixels to stay sharp: at a ratio of 2 the toolbar is drawn at scale 4.4
    // and the icon 300 pixels wide, and paintEvent() fits them into 264 and 150 logical pixels.
    toolbar_ = renderToolbar(svg_, kToolbarScale * dpr, button ? &hover : nullptr);
    toolbar_.setDevicePixelRatio(dpr);
    // A page without a known button gets a null image, on which paintEvent() leaves out both the
    // icon and its shadow.
    icon_ = button ? toolIcon(svg_, button->centre, int(kIconBox.width() * dpr)) : QImage();
    icon_.setDevicePixelRatio(dpr);
    update();
}

void TourWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0xf3, 0xf7, 0xff));
    sky.setColorAt(1, QColor(0xe6, 0xee, 0xfb));
    p.fillRect(rect(), sky);

    // Header band.
    p.fillRect(QRect(0, 0, width(), 76), kBlue);
    p.setPen(Qt::white);
    p.setFont(faceAt(heiFont(), 30, true));
    p.drawText(QRect(36, 0, 600, 76), Qt::AlignVCenter | Qt::AlignLeft, tr("Podium 工具一览"));
    // Must come before pages_[page_] is read, since an empty list has no element 0.
    if (pages_.isEmpty())
        return;
    p.setFont(faceAt(heiFont(), 20));
    p.drawText(QRect(width() - 236, 0, 200, 76), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("%1 / %2").arg(page_ + 1).arg(pages_.size()));

    // The toolbar with the page's button lit, on a soft card.
    const QRectF card(kToolbarAt - QPointF(34, 16), QSizeF(120 * kToolbarScale + 68, 211 * kToolbarScale + 32));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(card, 18, 18);
    p.drawImage(QRectF(kToolbarAt, QSizeF(120 * kToolbarScale, 211 * kToolbarScale)), toolbar_);

    const ToolPage &page = pages_[page_];
    if (!icon_.isNull()) {
        // The shadow lies 6 lower and is drawn first, so the icon covers all but its lower rim. It
        // has no outline because the pen is still off from the card.
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(kIconBox.translated(0, 6));
        p.drawImage(kIconBox, icon_);
    }
    p.setPen(kInk);
    p.setFont(faceAt(heiFont(), 46, true));
    p.drawText(QRectF(kIconBox.right() + 30, kIconBox.top(), 340, kIconBox.height()), Qt::AlignVCenter | Qt::AlignLeft,
               page.name);

    // Two lines of text, wrapped if a line is long.
    p.setFont(faceAt(songFont(), 25));
    QRectF text(430, 310, 500, 200);
    for (const QString &line : page.summary) {
        // Measures the wrapped line so that the next one starts 14 below it: a line ending at 340
        // puts the next at 354. setTop() leaves the bottom edge at 510, so the space shrinks with
        // each line.
        const QRectF used = p.boundingRect(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line);
        p.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line);
        text.setTop(used.bottom() + 14);
    }

    // Page dots and the keys.
    const double dotsLeft = 430;
    for (int i = 0; i < pages_.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == page_ ? kBlue : QColor(0xc3, 0xcf, 0xe6));
        const double r = i == page_ ? 6 : 4.5;
        // Dots stand 17 apart, so the fourth one (i = 3) is centred at 430 + 51 = 481.
        p.drawEllipse(QPointF(dotsLeft + i * 17, 526), r, r);
    }
    p.setPen(kGrey);
    p.setFont(faceAt(heiFont(), 16));
    p.drawText(QRect(430, 552, 220, 42), Qt::AlignVCenter | Qt::AlignLeft, tr("← → 翻页　　Esc 关闭"));
}

void TourWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // The tour is the whole program: closing it ends it.
        close();
        QCoreApplication::quit();
        break;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_Backspace:
        showPage(page_ - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        showPage(page_ + 1);
        break;
    default:
        // The base class ignores keys it does not use, which lets them travel on as usual.
        QWidget::keyPressEvent(event);
    }
}
