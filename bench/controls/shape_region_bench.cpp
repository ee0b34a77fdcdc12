// Building a window's shape from its picture: the one-pass region against
// growing the region by one union per run, on a settings-dialog-sized
// picture with a rounded outline and holes.
#include "controls/shape_region.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

namespace {

QImage shapedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // The background equals the key colour that both benchmarks pass, so whatever is left
    // unpainted falls outside the region.
    picture.fill(QColor(62, 62, 62));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 200));
    p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 24, 24);
    // Key-coloured holes inside, as a picture's own grey details would be.
    p.setBrush(QColor(62, 62, 62));
    // Centres run evenly from 30 to width - 30. At width 350 they lie about 26 pixels apart, so
    // the 12-pixel-wide holes split a row into many runs; at 148 they are 8 apart and overlap.
    for (int i = 0; i < 12; ++i)
        p.drawEllipse(QPointF(30 + i * (width - 60) / 11.0, height / 2.0), 6, 40);
    return picture;
}

// Scans each row for stretches of pixels that differ from the key and unites each one, a rectangle
// one pixel high, with the region gathered so far.
QRegion unionPerRun(const QImage &bitmap, QRgb key)
{
    QRegion region;
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto *px = reinterpret_cast<const QRgb *>(bitmap.constScanLine(y));
        bool run = false;
        int start = 0;
        for (int x = 0; x < bitmap.width(); ++x) {
            // The mask drops the alpha byte, so only red, green and blue decide.
            const bool kept = (px[x] & 0xFFFFFF) != (key & 0xFFFFFF);
            // Acts only where kept changes. With pixels 3 to 6 kept, start becomes 3 and x = 7
            // adds a rectangle 4 wide.
            if (kept != run) {
                if (run)
                    region += QRect(start, y, x - start, 1);
                else
                    start = x;
                run = !run;
            }
        }
        // A run that reaches the right edge meets no change, so it is closed here.
        if (run)
            region += QRect(start, y, bitmap.width() - start, 1);
    }
    return region;
}

void BM_BitmapToRegion(benchmark::State &state)
{
    // Built before the loop, so drawing the picture is not timed.
    const QImage picture = shapedPicture(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bitmapToRegion(picture, qRgb(62, 62, 62)));
}

void BM_UnionPerRun(benchmark::State &state)
{
    const QImage picture = shapedPicture(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(unionPerRun(picture, qRgb(62, 62, 62)));
}

BENCHMARK(BM_BitmapToRegion)->Args({148, 220})->Args({350, 290})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
// Same sizes as above, so the two results compare pair by pair.
BENCHMARK(BM_UnionPerRun)->Args({148, 220})->Args({350, 290})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede QGuiApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
