/*
 * Packs an area of pixels into 32-bit words and puts it back. walkRuns splits the area into runs
 * and single pixels; packedWords uses it to count the words needed, and the constructor uses it
 * again to write them, or copies the rows as they are when packing saves nothing. writeInto reads
 * either form, while swapWith works on the plain form alone. Both passes must see the same pixels,
 * or the count no longer matches the words.
 */
#include "annotation/pixel_runs.h"

#include <algorithm>
#include <cstring>

namespace {

// The top bit marks a run, which leaves 31 bits for a count: at most kRun - 1.
constexpr quint32 kRun = 0x80000000u;
// Shorter runs cost as much as their pixels and break up the stretches.
constexpr qsizetype kShortestRun = 3;

// The raw pointer arithmetic below has no bounds checks of its own and relies on this test,
// including four bytes to a pixel.
bool fits(const QImage &page, const QRect &area)
{
    return !area.isEmpty() && page.depth() == 32 && page.rect().contains(area);
}

// Walks the area's pixels row after row as one sequence, so that a run may
// go on into the next row, as a board's white does; `found` gets each run of
// kShortestRun or more (count, pixel) and each single pixel (1, pixel, false).
template <typename Emit> void walkRuns(const QImage &page, const QRect &area, Emit found)
{
    const int width = area.width();
    const auto rowAt = [&](int y) {
        return reinterpret_cast<const quint32 *>(page.constScanLine(area.top() + y)) + area.left();
    };
    int y = 0, x = 0;
    const quint32 *row = rowAt(0);
    while (y < area.height()) {
        const quint32 pixel = row[x];
        // How far the run goes, across rows.
        qsizetype run = 0;
        int ry = y, rx = x;
        const quint32 *r = row;
        while (ry < area.height() && r[rx] == pixel && run < qsizetype(kRun - 1)) {
            ++run;
            if (++rx == width) {
                rx = 0;
                // Past the last row `r` keeps its old value; the loop tests the height before it
                // reads through it.
                if (++ry < area.height())
                    r = rowAt(ry);
            }
        }
        if (run >= kShortestRun) {
            found(run, pixel, true);
            y = ry;
            x = rx;
            row = r;
        } else {
            // A run of two also passes on just one pixel here; the second is looked at afresh in
            // the next round.
            found(1, pixel, false);
            if (++x == width) {
                x = 0;
                if (++y < area.height())
                    row = rowAt(y);
            }
        }
    }
}

// Must count just as the constructor writes: two words for a run, one for a single pixel, and one
// more where a stretch of singles opens. A A A A B C takes 2 + 3 = 5 words for 6 pixels and is
// packed; A B C would take 4 for 3 and stays plain.
qsizetype packedWords(const QImage &page, const QRect &area)
{
    qsizetype words = 0;
    bool inSingles = false;
    walkRuns(page, area, [&](qsizetype, quint32, bool isRun) {
        if (isRun) {
            words += 2;
            inSingles = false;
        } else {
            words += inSingles ? 1 : 2;
            inSingles = true;
        }
    });
    return words;
}

} // namespace

bool PixelRuns::wouldBePlain(const QImage &page, const QRect &area)
{
    return fits(page, area) && packedWords(page, area) >= qsizetype(area.width()) * area.height();
}

PixelRuns::PixelRuns(const QImage &page, const QRect &area)
{
    if (!fits(page, area))
        return;
    size_ = area.size();
    const qsizetype count = qsizetype(area.width()) * area.height();
    // Counted first, so that the words take their memory once.
    const qsizetype packed = packedWords(page, area);
    if (packed >= count) {
        plain_ = true;
        words_.resize(static_cast<size_t>(count));
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(words_.data() + qsizetype(y) * area.width(),
                        page.constScanLine(area.top() + y) + qsizetype(area.left()) * 4, size_t(area.width()) * 4);
        return;
    }
    words_.reserve(static_cast<size_t>(packed));
    qsizetype singles = -1; // where the open stretch's count word is
    walkRuns(page, area, [&](qsizetype run, quint32 pixel, bool isRun) {
        if (isRun) {
            words_.push_back(kRun | quint32(run));
            words_.push_back(pixel);
            singles = -1;
            return;
        }
        // A full stretch is closed and another opened, since one more would set the top bit and
        // make the count read as a run.
        if (singles < 0 || words_[size_t(singles)] == kRun - 1) {
            singles = qsizetype(words_.size());
            words_.push_back(0);
        }
        ++words_[size_t(singles)];
        words_.push_back(pixel);
    });
}

void PixelRuns::writeInto(QImage &page, const QPoint &at) const
{
    if (isNull() || !fits(page, QRect(at, size_)))
        return;
    const qsizetype stride = page.bytesPerLine();
    uchar *const bits = page.bits();
    if (plain_) {
        for (int y = 0; y < size_.height(); ++y)
            std::memcpy(bits + (at.y() + y) * stride + qsizetype(at.x()) * 4,
                        words_.data() + qsizetype(y) * size_.width(), size_t(size_.width()) * 4);
        return;
    }
    // The place in the area lasts from one put() to the next, because runs and stretches cross row
    // ends. In an area 3 wide, a first run of 4 fills row 0, then one pixel of row 1, and the next
    // entry starts at x = 1.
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
        // Only the first word of an entry may be tested for the top bit: pixel words can have it
        // set too, as opaque ones do, so `i` must step over them exactly.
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

// Does nothing for packed pixels, as the page's pixels might need a different number of words. A
// second call at the same place undoes the first.
void PixelRuns::swapWith(QImage &page, const QPoint &at)
{
    if (!plain_ || !fits(page, QRect(at, size_)))
        return;
    const qsizetype stride = page.bytesPerLine();
    uchar *const bits = page.bits();
    for (int y = 0; y < size_.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(bits + (at.y() + y) * stride) + at.x();
        std::swap_ranges(row, row + size_.width(), words_.data() + qsizetype(y) * size_.width());
    }
}

QImage PixelRuns::toImage() const
{
    if (isNull())
        return {};
    // The new image's memory is uninitialised, but writeInto fills every pixel of it.
    QImage image(size_, QImage::Format_RGB32);
    writeInto(image, QPoint());
    return image;
}
