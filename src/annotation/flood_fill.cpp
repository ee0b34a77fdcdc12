#include "annotation/flood_fill.h"

#include "annotation/page_write_watch.h"

#include <algorithm>

QRect FloodFill::fill(QImage &picture, QPoint at, QRgb color, PageWriteWatch *watch)
{
    if (!picture.rect().contains(at))
        return {};
    const quint32 value = color | 0xFF000000u;
    const int width = picture.width();
    const int height = picture.height();
    const qsizetype stride = picture.bytesPerLine() / 4;
    quint32 *bits = reinterpret_cast<quint32 *>(picture.bits());
    const quint32 target = bits[at.y() * stride + at.x()];
    if (target == value)
        return {};

    // Scanline filling with spans that remember where they came from: a
    // span is a run of row `y` just filled, and the row it still has to look
    // at is y + dy. Runs found there are filled at once, while they are in
    // the cache, and only the parts of a run that reach past its parent's
    // ends are looked at again in the parent's row. Every pixel is read about
    // once and written once, which is what a page-sized fill at 4K needs.
    std::vector<Span> &stack = stack_;
    stack.clear();
    auto push = [&](int y, int left, int right, int dy) {
        if (y + dy >= 0 && y + dy < height)
            stack.push_back({y, left, right, dy});
    };
    // The seed's row is reached from a pretend parent one pixel wide below
    // it; the seed's run looks up, and down through the parts that reach past
    // that pixel, and the pretend parent one pixel wide in the seed's row
    // looks down below the seed itself.
    push(at.y(), at.x(), at.x(), 1);
    push(at.y() + 1, at.x(), at.x(), -1);
    int minX = at.x(), maxX = at.x(), minY = at.y(), maxY = at.y();
    while (!stack.empty()) {
        const Span parent = stack.back();
        stack.pop_back();
        const int y = parent.y + parent.dy;
        quint32 *row = bits + y * stride;
        int x = parent.left;
        bool firstRun = true;
        while (x <= parent.right) {
            if (row[x] != target) {
                ++x;
                firstRun = false;
                continue;
            }
            // The run's ends are found before it is written, so that its
            // old pixels can be kept first.
            int left = x;
            if (firstRun) {
                while (left > 0 && row[left - 1] == target)
                    --left;
            }
            while (x < width && row[x] == target)
                ++x;
            const int right = x - 1;
            if (watch)
                watch->aboutToWrite(QRect(left, y, right - left + 1, 1));
            std::fill(row + left, row + x, value);
            minX = std::min(minX, left);
            maxX = std::max(maxX, right);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            push(y, left, right, parent.dy);
            if (left < parent.left)
                push(y, left, parent.left - 1, -parent.dy);
            if (right > parent.right)
                push(y, parent.right + 1, right, -parent.dy);
            firstRun = false;
        }
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}
