#include "platform/device_pixels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace platform {

QRegion logicalRegion(const QRegion &devicePixels, qreal ratio)
{
    if (ratio == 1.0 || ratio <= 0.0)
        return devicePixels;
    // The runs of every logical row; several device rows fall into one.
    std::map<int, std::vector<std::pair<int, int>>> rows;
    for (const QRect &r : devicePixels) {
        const int left = int(std::floor(r.left() / ratio));
        const int right = int(std::ceil((r.right() + 1) / ratio));
        const int top = int(std::floor(r.top() / ratio));
        const int bottom = int(std::ceil((r.bottom() + 1) / ratio));
        for (int y = top; y < bottom; ++y)
            rows[y].emplace_back(left, right);
    }
    // Each row's runs merged, and rows with the same runs as the row above
    // made one band with it (the form QRegion keeps its bands in).
    struct Band {
        int top = 0, height = 0;
        std::vector<std::pair<int, int>> runs;
    };
    std::vector<Band> bands;
    for (auto &[y, runs] : rows) {
        std::sort(runs.begin(), runs.end());
        std::vector<std::pair<int, int>> merged{runs.front()};
        for (const auto &[from, to] : runs) {
            if (from > merged.back().second)
                merged.emplace_back(from, to);
            else
                merged.back().second = std::max(merged.back().second, to);
        }
        if (!bands.empty() && bands.back().top + bands.back().height == y && bands.back().runs == merged)
            ++bands.back().height;
        else
            bands.push_back({y, 1, std::move(merged)});
    }
    std::vector<QRect> rects;
    for (const Band &band : bands) {
        for (const auto &[from, to] : band.runs)
            rects.emplace_back(from, band.top, to - from, band.height);
    }
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

} // namespace platform
