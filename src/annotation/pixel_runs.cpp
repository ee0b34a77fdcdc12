#include "annotation/pixel_runs.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr quint32 kRun = 0x80000000u;
// Shorter runs cost as much as their pixels and break up the stretches.
constexpr qsizetype kShortestRun = 3;

} // namespace

PixelRuns::PixelRuns(const QImage &page, const QRect &area) : size_(area.size())
{
    if (area.isEmpty() || !page.rect().contains(area) || page.depth() != 32) {
        size_ = QSize();
        return;
    }
    // The area's rows one after the other: a run may go on into the next
    // row, as the board's white does.
    const qsizetype count = qsizetype(area.width()) * area.height();
    std::vector<quint32> pixels(static_cast<size_t>(count));
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(pixels.data() + qsizetype(y) * area.width(),
                    page.constScanLine(area.top() + y) + qsizetype(area.left()) * 4, size_t(area.width()) * 4);

    words_.reserve(static_cast<size_t>(count / 8 + 16));
    qsizetype singles = -1; // where the open stretch's count word is
    for (qsizetype i = 0; i < count;) {
        const quint32 pixel = pixels[size_t(i)];
        qsizetype run = 1;
        while (i + run < count && pixels[size_t(i + run)] == pixel && run < qsizetype(kRun - 1))
            ++run;
        if (run >= kShortestRun) {
            words_.push_back(kRun | quint32(run));
            words_.push_back(pixel);
            singles = -1;
            i += run;
            continue;
        }
        if (singles < 0 || words_[size_t(singles)] == kRun - 1) {
            singles = qsizetype(words_.size());
            words_.push_back(0);
        }
        ++words_[size_t(singles)];
        words_.push_back(pixel);
        ++i;
    }
    words_.shrink_to_fit();
}

void PixelRuns::writeInto(QImage &page, const QPoint &at) const
{
    if (isNull() || page.depth() != 32 || !page.rect().contains(QRect(at, size_)))
        return;
    const qsizetype stride = page.bytesPerLine();
    uchar *const bits = page.bits();
    int x = 0, y = 0;
    auto put = [&](const quint32 *from, qsizetype n, bool repeat) {
        while (n > 0) {
            auto *row = reinterpret_cast<quint32 *>(bits + (at.y() + y) * stride) + at.x() + x;
            const qsizetype take = std::min<qsizetype>(n, size_.width() - x);
            if (repeat)
                std::fill(row, row + take, *from);
            else {
                std::memcpy(row, from, size_t(take) * 4);
                from += take;
            }
            n -= take;
            x += int(take);
            if (x == size_.width()) {
                x = 0;
                ++y;
            }
        }
    };
    for (size_t i = 0; i < words_.size();) {
        const quint32 word = words_[i];
        if (word & kRun) {
            put(&words_[i + 1], qsizetype(word & ~kRun), true);
            i += 2;
        } else {
            put(&words_[i + 1], qsizetype(word), false);
            i += 1 + word;
        }
    }
}

QImage PixelRuns::toImage() const
{
    if (isNull())
        return {};
    QImage image(size_, QImage::Format_RGB32);
    writeInto(image, QPoint());
    return image;
}
