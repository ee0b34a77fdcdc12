// Undo and redo at 4K: how long taking back one step takes and how much a
// step keeps, for a pen stroke, a large ellipse and a full-page fill (the
// costliest step there is). Each iteration undoes and redoes the step, so
// the page ends as it started. Then what recording a step costs while it is
// drawn: a short pen stroke, and a long zigzag doodle whose per-move cost is
// the part of a pen move that is Podium's own drawing.
#include "annotation/drawing_history.h"
#include "annotation/shape_engine.h"
#include "platform/memory_use.h"
#include "slide_picture.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

const QSize k4K(3840, 2160);

void undoRedo(benchmark::State &state, const std::function<void(ShapeEngine &, DrawingHistory &)> &step)
{
    FixedShapeSettings settings;
    ShapeEngine engine(&settings);
    engine.setImage(slidePicture(k4K));
    engine.open();
    DrawingHistory history;
    step(engine, history);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.undo(engine));
        benchmark::DoNotOptimize(history.redo(engine));
    }
    state.counters["step_bytes"] = static_cast<double>(history.bytes());
}

void drag(ShapeEngine &engine, DrawingHistory &history, ShapeTool tool, QPoint from, QPoint to)
{
    history.begin(engine);
    history.touch(engine.press(tool, from));
    for (int k = 1; k <= 20; ++k)
        history.touch(engine.move(tool, from + (to - from) * k / 20));
    history.touch(engine.release(tool, to));
    history.commit(engine);
}

void BM_UndoRedoPenStroke(benchmark::State &state)
{
    undoRedo(state, [](ShapeEngine &e, DrawingHistory &h) { drag(e, h, ShapeTool::Pen, {400, 300}, {1400, 900}); });
}

void BM_UndoRedoLargeEllipse(benchmark::State &state)
{
    undoRedo(state, [](ShapeEngine &e, DrawingHistory &h) {
        drag(e, h, ShapeTool::Ellipse, {768, 432}, {3072, 1728});
    });
}

void BM_UndoRedoFullPageFill(benchmark::State &state)
{
    undoRedo(state, [](ShapeEngine &e, DrawingHistory &h) {
        e.mutableImage().fill(Qt::white);
        h.begin(e);
        h.touch(e.floodFill({10, 10}));
        h.commit(e);
    });
}

// What a stroke costs while it is drawn: the old pixels kept as it goes and
// the patch cut at the release.
void BM_StepRecordingPenStroke(benchmark::State &state)
{
    FixedShapeSettings settings;
    ShapeEngine engine(&settings);
    engine.setImage(slidePicture(k4K));
    engine.open();
    DrawingHistory history;
    for (auto _ : state)
        drag(engine, history, ShapeTool::Pen, {400, 300}, {1400, 900});
}

// A long doodle: 1000 moves of a zigzag, what a stroke's moves cost
// together with the history's note of each changed area.
void BM_StepRecordingLongZigzag(benchmark::State &state)
{
    FixedShapeSettings settings;
    ShapeEngine engine(&settings);
    engine.setImage(slidePicture(k4K));
    engine.open();
    DrawingHistory history;
    for (auto _ : state) {
        history.begin(engine);
        history.touch(engine.press(ShapeTool::Pen, {400, 300}));
        for (int i = 1; i <= 1000; ++i)
            history.touch(
                engine.move(ShapeTool::Pen, {400 + (i * 37) % 1000, 300 + (i % 2 ? 0 : 300) + (i * 13) % 200}));
        history.touch(engine.release(ShapeTool::Pen, {400, 300}));
        history.commit(engine);
        history.clear();
    }
}

} // namespace

BENCHMARK(BM_StepRecordingLongZigzag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoPenStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedoLargeEllipse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedoFullPageFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepRecordingPenStroke)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Text and fonts need an application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Large blocks as Podium has them: given back when freed, so that a
    // page-sized block costs its page faults at every use, as it does there.
    platform::returnLargeBlocksWhenFreed();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
