#include "platform/alpha_window.h"

#include "platform/device_pixels.h"
#include "platform/native_window.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <vector>

namespace platform {
namespace {

// Paints the window's picture in place of the window's own painting. Kept as
// a child object of the window so it lives and dies with it.
class AlphaPicturePainter : public QObject {
public:
    explicit AlphaPicturePainter(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("podium_alpha_picture"));
        window->installEventFilter(this);
    }
    void setPicture(const QImage &picture)
    {
        pixmap_ = QPixmap::fromImage(picture);
        window_->update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            QPainter p(window_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            // A dense picture on a screen of 150 % is drawn at three quarters
            // of its pixels: smoothly, not by dropping every fourth.
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.fillRect(window_->rect(), Qt::transparent);
            p.drawPixmap(0, 0, pixmap_);
            return true;
        }
        return false;
    }

private:
    QWidget *window_;
    QPixmap pixmap_;
};

} // namespace

QImage withHardEdges(const QImage &picture)
{
    QImage hard = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < hard.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(hard.scanLine(y));
        for (int x = 0; x < hard.width(); ++x)
            row[x] = qAlpha(row[x]) >= 128 ? (row[x] | 0xff000000u) : 0u;
    }
    return hard;
}

QRegion opaqueRegion(const QImage &picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRect> runs;
    for (int y = 0; y < img.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        int x = 0;
        while (x < img.width()) {
            while (x < img.width() && qAlpha(row[x]) == 0)
                ++x;
            const int start = x;
            while (x < img.width() && qAlpha(row[x]) != 0)
                ++x;
            if (x > start)
                runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    // A picture for a dense screen is cut in its own pixels, and the window
    // is shaped in the program's.
    return logicalRegion(region, picture.devicePixelRatio());
}

void setAlphaPicture(QWidget *window, const QImage &picture)
{
    auto *painter =
        window->findChild<AlphaPicturePainter *>(QStringLiteral("podium_alpha_picture"), Qt::FindDirectChildrenOnly);
    if (!painter) {
        window->setAttribute(Qt::WA_TranslucentBackground);
        window->setAttribute(Qt::WA_NoSystemBackground);
        painter = new AlphaPicturePainter(window);
    }
    const QPoint topLeft = window->pos();
    window->setFixedSize(picture.deviceIndependentSize().toSize());
    window->move(topLeft);
    const QImage shown = native::blendsTranslucentPixels() ? picture : withHardEdges(picture);
    painter->setPicture(shown);
    native::applyAlphaPicture(window, shown);
}

} // namespace platform
