/*
 * Encodes equally sized images as one animated GIF in memory, writes it out and decodes it again
 * to compare. Pixels are first reduced to opaque colours or a transparent mark; counting them
 * gives a histogram, which fills the palette slots left after the reserved ones. Each frame then
 * becomes palette indices, LZW codes and length-prefixed blocks. The palette has to be complete
 * before the first frame is encoded, because the frames share it and its bytes come ahead of them.
 * The index lists are kept to the end for the comparison.
 */
#include "gif_writer.h"

#include <QFile>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr QRgb kTransparentMark = 0x00000000u; // alpha 0: never an opaque colour

struct ColorCount {
    QRgb color;
    qint64 count;
};

int channel(QRgb c, int axis)
{
    return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c);
}

// Median cut: split the box with the widest channel range at its weighted
// median until there are `wanted` boxes; each box becomes its mean colour.
QList<QRgb> medianCut(std::vector<ColorCount> colors, int wanted)
{
    struct Box {
        size_t begin, end;
    };
    // Boxes are half-open ranges that together cover `colors` without overlap. Sorting one box
    // reorders only its own range, so the others stay valid.
    std::vector<Box> boxes{{0, colors.size()}};
    auto rangeOf = [&](const Box &b, int *axis) {
        // Starting at -1 lets even a range of 0 set the axis. On a tie the earlier axis wins: red,
        // then green, then blue.
        int best = -1;
        for (int a = 0; a < 3; ++a) {
            int lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, channel(colors[i].color, a));
                hi = std::max(hi, channel(colors[i].color, a));
            }
            if (hi - lo > best) {
                best = hi - lo;
                *axis = a;
            }
        }
        return best;
    };
    while (static_cast<int>(boxes.size()) < wanted) {
        int bestBox = -1, bestAxis = 0, bestRange = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            int axis = 0;
            const int range = rangeOf(boxes[i], &axis);
            if (range > bestRange) {
                bestRange = range;
                bestBox = static_cast<int>(i);
                bestAxis = axis;
            }
        }
        // No box holds two different colours any more, so the palette comes out shorter than
        // `wanted`.
        if (bestBox < 0)
            break;
        Box &box = boxes[static_cast<size_t>(bestBox)];
        const auto first = colors.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = colors.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [bestAxis](const ColorCount &a, const ColorCount &b) {
            return channel(a.color, bestAxis) < channel(b.color, bestAxis);
        });
        qint64 total = 0;
        for (auto it = first; it != last; ++it)
            total += it->count;
        qint64 running = 0;
        size_t split = box.begin + 1;
        // Stopping before the last colour leaves at least one for the upper box. Counts 1, 1, 10
        // total 12: the running sums 1 and 2 never reach half, so the split falls before the third
        // colour. Counts 5, 1, 1 split right after the first.
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            running += colors[i].count;
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        const Box upper{split, box.end};
        // Shrink the box before push_back, which may move the vector's storage and leave `box`
        // dangling.
        box.end = split;
        boxes.push_back(upper);
    }
    QList<QRgb> palette;
    for (const Box &b : boxes) {
        double r = 0, g = 0, bl = 0, n = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            const double w = double(colors[i].count);
            r += qRed(colors[i].color) * w;
            g += qGreen(colors[i].color) * w;
            bl += qBlue(colors[i].color) * w;
            n += w;
        }
        // Adding 0.5 rounds to nearest: red 10 seen three times and red 20 seen once average 12.5
        // and give 13.
        palette.append(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5)));
    }
    return palette;
}

// Weighted squared distance: a difference of 10 costs 200 in red, 300 in blue and 400 in green.
// The largest possible value, 9 * 255 * 255 = 585225, fits an int. Alpha plays no part.
int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Each frame's pixels as opaque colours, or kTransparentMark.
std::vector<std::vector<QRgb>> pixelsOf(const QList<GifFrame> &frames)
{
    std::vector<std::vector<QRgb>> out;
    for (const GifFrame &f : frames) {
        // ARGB32 is not premultiplied, so a half-transparent pixel keeps its full colour when its
        // alpha is forced to 255 below.
        const QImage img = f.image.convertToFormat(QImage::Format_ARGB32);
        std::vector<QRgb> px;
        px.reserve(size_t(img.width()) * size_t(img.height()));
        for (int y = 0; y < img.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                px.push_back(qAlpha(row[x]) < 128 ? kTransparentMark : (row[x] | 0xFF000000u));
        }
        out.push_back(std::move(px));
    }
    return out;
}

class BitWriter {
public:
    // Packs codes lowest bit first. At most 7 bits wait between calls, so a 12-bit code makes 19
    // and fits the buffer. Writing 256 and 257 in 9 bits each and then flushing gives the bytes 00
    // 03 02.
    void write(int code, int bits)
    {
        buffer_ |= quint32(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            bytes.append(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    void flush()
    {
        if (count_ > 0)
            bytes.append(char(buffer_ & 0xFF));
        buffer_ = 0;
        count_ = 0;
    }
    QByteArray bytes;

private:
    quint32 buffer_ = 0;
    int count_ = 0;
};

// Variable-width LZW as GIF wants it, with 8-bit pixels.
QByteArray lzw(const std::vector<quint8> &indices)
{
    constexpr int kMinCodeSize = 8;
    constexpr int kClear = 1 << kMinCodeSize;
    constexpr int kEnd = kClear + 1;
    // 0 can mean "none" because new codes start at 258, after the clear and end codes.
    std::vector<quint16> next(4096 * 256, 0); // code of (prefix code, byte), 0 = none
    BitWriter out;
    int codeSize = kMinCodeSize + 1;
    int maxCode = kEnd;
    out.write(kClear, codeSize);
    if (indices.empty()) {
        out.write(kEnd, codeSize);
        out.flush();
        return out.bytes;
    }
    int current = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const int byte = indices[i];
        quint16 &child = next[size_t(current) * 256 + size_t(byte)];
        // The sequence is already known, so extend it and write nothing yet. Pixels 7, 7, 7 become
        // the codes 256, 7, 258, 257: the second 7 creates 258 for "7 7", and the third finds it.
        if (child) {
            current = child;
            continue;
        }
        out.write(current, codeSize);
        ++maxCode;
        child = quint16(maxCode);
        // A decoder adds its entries one code later than this loop. Widening only once code 512
        // exists, not 511, keeps both sides at the same width.
        if (maxCode >= (1 << codeSize))
            ++codeSize;
        // GIF codes have at most 12 bits. The clear code still goes out at the old width; only
        // then do the table and width start afresh.
        if (maxCode == 4095) {
            out.write(kClear, codeSize);
            std::fill(next.begin(), next.end(), 0);
            codeSize = kMinCodeSize + 1;
            maxCode = kEnd;
        }
        // The byte that broke the match has not been written; it starts the next sequence.
        current = byte;
    }
    out.write(current, codeSize);
    out.write(kEnd, codeSize);
    out.flush();
    return out.bytes;
}

// Low byte first, as GIF stores its numbers: 300 becomes 2C 01.
void put16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QString writeAnimatedGif(const QString &path, const QList<GifFrame> &frames, const GifOptions &options)
{
    if (frames.isEmpty())
        return QStringLiteral("no frames");
    const QSize size = frames.first().image.size();
    for (const GifFrame &f : frames)
        if (f.image.size() != size)
            return QStringLiteral("frames differ in size");
    const auto pixels = pixelsOf(frames);

    // The palette: reserved entries first (transparent, exact colours), then
    // the median cut of everything else.
    QList<QRgb> palette;
    int transparentIndex = -1;
    if (options.transparentAs) {
        // Palette entries carry alpha 255 throughout, so they can be compared directly with pixels
        // and with the decoded image.
        transparentIndex = 0;
        palette.append(*options.transparentAs | 0xFF000000u);
    }
    // Maps each exact colour to its palette slot. For a colour listed twice the later slot is
    // used.
    QHash<QRgb, int> exactIndex;
    for (QRgb c : options.exact) {
        exactIndex.insert(c | 0xFF000000u, int(palette.size()));
        palette.append(c | 0xFF000000u);
    }
    QHash<QRgb, qint64> histogram;
    for (const auto &frame : pixels)
        for (QRgb c : frame) {
            if (c == kTransparentMark) {
                if (transparentIndex < 0)
                    return QStringLiteral("a frame has transparent pixels");
                continue;
            }
            // Exact colours have their slot already; counting them would make the median cut spend
            // entries on them.
            if (!exactIndex.contains(c))
                ++histogram[c];
        }
    const int reserved = int(palette.size());
    std::vector<ColorCount> colors;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colors.push_back({it.key(), it.value()});
    QList<QRgb> rest;
    // When the distinct colours fit in the free slots, no averaging is needed.
    if (int(colors.size()) <= 256 - reserved) {
        for (const ColorCount &c : colors)
            rest.append(c.color);
    } else {
        rest = medianCut(std::move(colors), 256 - reserved);
    }
    // No colour of the picture may fall on a reserved one, or its pixels
    // would turn into holes.
    for (QRgb &c : rest)
        while (palette.mid(0, reserved).contains(c | 0xFF000000u))
            c = qRgb(qRed(c), qGreen(c), qBlue(c) ^ 1);
    palette += rest;
    // The header announces 256 entries, so the table must have that many. The search in indexOf
    // stops before this padding.
    while (palette.size() < 256)
        palette.append(qRgb(0, 0, 0));

    QHash<QRgb, quint8> lookup;
    auto indexOf = [&](QRgb c) -> quint8 {
        // The index is valid here: without a transparent entry, the histogram loop has already
        // returned at the first such pixel.
        if (c == kTransparentMark)
            return quint8(transparentIndex);
        const auto exact = exactIndex.constFind(c);
        if (exact != exactIndex.cend())
            return quint8(*exact);
        const auto known = lookup.constFind(c);
        if (known != lookup.cend())
            return *known;
        // Searching from `reserved` on keeps other colours off the transparent and exact entries.
        // On a tie the lower index wins.
        int best = reserved, bestDistance = INT_MAX;
        for (int i = reserved; i < reserved + int(rest.size()); ++i) {
            const int d = distance(c, palette[i]);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        lookup.insert(c, quint8(best));
        return quint8(best);
    };

    QByteArray out("GIF89a");
    put16(out, size.width());
    put16(out, size.height());
    out.append(char(0xF7)); // global table of 256 colours, 8 bits each
    out.append(char(transparentIndex >= 0 ? transparentIndex : 0));
    out.append(char(0));
    for (QRgb c : palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    if (options.loop) {
        // The 16 bytes are 3 of introducer and length, 11 of name, then 3 and 1, which open a
        // sub-block of three bytes: the 1 and the loop count.
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        put16(out, 0); // forever
        out.append(char(0));
    }
    std::vector<std::vector<quint8>> indexed;
    for (int f = 0; f < frames.size(); ++f) {
        std::vector<quint8> idx;
        idx.reserve(pixels[size_t(f)].size());
        for (QRgb c : pixels[size_t(f)])
            idx.push_back(indexOf(c));
        // Graphic control: delay, disposal and transparency.
        out.append("\x21\xF9\x04", 3);
        // With holes, each frame must be cleared or the previous one would show through. Opaque
        // frames cover the whole picture, so they can stay.
        const int disposal = transparentIndex >= 0 ? 2 : 1;
        out.append(char((disposal << 2) | (transparentIndex >= 0 ? 1 : 0)));
        // GIF counts hundredths of a second: 84 ms gives 8, 85 ms gives 9, and 0 is raised to 1.
        put16(out, std::max(1, (frames[f].delayMs + 5) / 10));
        out.append(char(transparentIndex >= 0 ? transparentIndex : 0));
        out.append(char(0));
        // Image descriptor covering the whole picture.
        out.append(char(0x2C));
        put16(out, 0);
        put16(out, 0);
        put16(out, size.width());
        put16(out, size.height());
        out.append(char(0));
        // Must equal kMinCodeSize in lzw().
        out.append(char(8));
        const QByteArray data = lzw(idx);
        // A block's length is a single byte, so 600 bytes go out as 255, 255 and 90. The zero
        // after the loop ends the data.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const qsizetype n = std::min<qsizetype>(255, data.size() - at);
            out.append(char(n));
            out.append(data.mid(at, n));
        }
        out.append(char(0));
        indexed.push_back(std::move(idx));
    }
    out.append(char(0x3B));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        return QStringLiteral("cannot write %1").arg(path);
    // Closing flushes buffered data, which the reader needs as it opens the file by path.
    file.close();

    // Read it back: every frame must come out exactly as it was encoded.
    QImageReader reader(path);
    for (int f = 0; f < frames.size(); ++f) {
        const QImage back = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (back.size() != size)
            return QStringLiteral("frame %1 does not read back").arg(f);
        const auto &idx = indexed[size_t(f)];
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const quint8 i = idx[size_t(y) * size_t(size.width()) + size_t(x)];
                const QRgb got = back.pixel(x, y);
                // Compares with the palette, not the source image, so colours merged by the median
                // cut pass and only encoding errors fail.
                const bool ok = int(i) == transparentIndex ? qAlpha(got) == 0 : got == palette[i];
                if (!ok)
                    return QStringLiteral("frame %1 reads back wrong at %2,%3").arg(f).arg(x).arg(y);
            }
    }
    return {};
}
