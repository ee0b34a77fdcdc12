// Costs of the drawing engine at projector and 4K sizes:
// - one rubber-band move of the line, rectangle and ellipse tools, restoring
//   only what the bands cover, against restoring the whole picture at every
//   move (the reference), in the same run;
// - the first band after the host opened: press, one move and release of
//   a large line on a freshly opened engine (the snapshot the band is put
//   back from is made here);
// - a flood fill of a whole white page;
// - opening the overlay: the screen picture, handing it to the engine and
//   the first paint of the whole picture. It uses the real screen of the
//   platform Qt runs on (start it with a DISPLAY for X11 figures; on the
//   offscreen platform the capture is a blank picture of its screen).
#include "annotation/shape_engine.h"
#include "platform/memory_use.h"
#include "platform/screen_capture.h"
#include "slide_picture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <array>

namespace {

const std::array<QSize, 2> kSizes = {QSize(1920, 1080), QSize(3840, 2160)};

void rubberBandMove(benchmark::State &state, ShapeTool tool, ShapeEngine::RubberBandRestore restore, int fill)
{
    const QSize size = kSizes[static_cast<size_t>(state.range(0))];
    FixedShapeSettings settings; // red, 8 pixels
    settings.fillIndex = fill;
    ShapeEngine engine(&settings);
    engine.setRubberBandRestore(restore);
    engine.setImage(slidePicture(size));
    engine.open();
    // A large shape, as when a teacher circles half the slide: from a fifth
    // of the screen to four fifths, the mouse wobbling at the far corner.
    const QPoint origin(size.width() / 5, size.height() / 5);
    const QPoint far(size.width() * 4 / 5, size.height() * 4 / 5);
    engine.press(tool, origin);
    int step = 0;
    for (auto _ : state) {
        const QPoint at = far + QPoint(step % 7 - 3, (step / 7) % 5 - 2);
        ++step;
        benchmark::DoNotOptimize(engine.move(tool, at));
    }
    engine.release(tool, far);
    state.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
}

constexpr auto kDirty = ShapeEngine::RubberBandRestore::DirtyArea;
constexpr auto kWhole = ShapeEngine::RubberBandRestore::WholePicture;

void BM_LineMove(benchmark::State &s)
{
    rubberBandMove(s, ShapeTool::Line, kDirty, 0);
}
void BM_LineMoveWholeRestore(benchmark::State &s)
{
    rubberBandMove(s, ShapeTool::Line, kWhole, 0);
}
void BM_RectangleMove(benchmark::State &s)
{
    rubberBandMove(s, ShapeTool::Rectangle, kDirty, 0);
}
void BM_RectangleMoveWholeRestore(benchmark::State &s)
{
    rubberBandMove(s, ShapeTool::Rectangle, kWhole, 0);
}
void BM_EllipseMove(benchmark::State &s)
{
    rubberBandMove(s, ShapeTool::Ellipse, kDirty, 0);
}
void BM_EllipseMoveWholeRestore(benchmark::State &s)
{
    rubberBandMove(s, ShapeTool::Ellipse, kWhole, 0);
}
// Filled shapes repaint their whole inside anyway; shown for comparison.
void BM_FilledEllipseMove(benchmark::State &s)
{
    rubberBandMove(s, ShapeTool::Ellipse, kDirty, 1);
}
void BM_FilledEllipseMoveWholeRestore(benchmark::State &s)
{
    rubberBandMove(s, ShapeTool::Ellipse, kWhole, 1);
}

BENCHMARK(BM_LineMove)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineMoveWholeRestore)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RectangleMove)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RectangleMoveWholeRestore)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EllipseMove)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EllipseMoveWholeRestore)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilledEllipseMove)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilledEllipseMoveWholeRestore)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_FloodFillWholePage(benchmark::State &state)
{
    const QSize size = kSizes[static_cast<size_t>(state.range(0))];
    QImage white(size, QImage::Format_RGB32);
    white.fill(Qt::white);
    FixedShapeSettings settings;
    ShapeEngine engine(&settings);
    engine.setImage(white);
    // Each fill turns the whole page into the other colour, so every
    // iteration fills every pixel without setting the page up again.
    bool toRed = true;
    for (auto _ : state) {
        settings.penColor = toRed ? QColor(255, 0, 0) : QColor(255, 255, 255);
        toRed = !toRed;
        benchmark::DoNotOptimize(engine.floodFill({size.width() / 2, size.height() / 2}));
    }
    state.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
}
BENCHMARK(BM_FloodFillWholePage)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_FirstBandAfterOpening(benchmark::State &state)
{
    const QSize size = kSizes[static_cast<size_t>(state.range(0))];
    FixedShapeSettings settings;
    ShapeEngine engine(&settings);
    engine.setImage(slidePicture(size));
    const QPoint origin(size.width() / 5, size.height() / 5);
    const QPoint far(size.width() * 4 / 5, size.height() * 4 / 5);
    int step = 0;
    for (auto _ : state) {
        engine.open();
        engine.press(ShapeTool::Line, origin);
        benchmark::DoNotOptimize(engine.move(ShapeTool::Line, far + QPoint(step++ % 7, 0)));
        engine.release(ShapeTool::Line, far);
        engine.release();
    }
    state.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
}
BENCHMARK(BM_FirstBandAfterOpening)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// From the capture to the whole picture painted once, as the overlay's
// opening does it (the paint goes into an image the size of the screen,
// as the window's backing store would take it).
void BM_OverlayOpening(benchmark::State &state)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen->geometry().size();
    QImage backingStore(size, QImage::Format_RGB32);
    ShapeEngine engine;
    for (auto _ : state) {
        engine.setImage(platform::capturePrimaryScreen());
        engine.open();
        QPainter painter(&backingStore);
        painter.drawImage(QPoint(0, 0), engine.image());
    }
    state.SetLabel(QStringLiteral("%1x%2 on %3")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(QGuiApplication::platformName())
                       .toStdString());
}
BENCHMARK(BM_OverlayOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Large blocks as Podium has them: given back when freed, so that a
    // page-sized block costs its page faults at every use, as it does there.
    platform::returnLargeBlocksWhenFreed();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
