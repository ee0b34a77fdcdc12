// Costs of the whiteboard at 4K (or --screen=WxH): one rubber-band move of
// the rectangle and ellipse tools and one flood fill of the whole page, each
// through the real window (the mouse event to its canvas, the engine, and
// the repaint of what changed into the window's backing store). Runs on
// Qt's offscreen platform with a screen of that size.
#include "annotation/drawing_canvas.h"
#include "annotation/drawing_settings_group.h"
#include "annotation/whiteboard_toolbar.h"
#include "annotation/whiteboard_window.h"
#include "controls/color_panel.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

WhiteboardWindow *board = nullptr;

void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget *canvas = board->canvas;
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

QString sizeLabel()
{
    const QSize page = board->picture().size();
    return QStringLiteral("page %1x%2").arg(page.width()).arg(page.height());
}

void rubberBand(benchmark::State &state, QToolButton *tool)
{
    tool->click();
    const QSize size = board->picture().size();
    // A large shape, as when a teacher circles half the board.
    const QPoint origin(size.width() / 5, size.height() / 5);
    const QPoint far(size.width() * 4 / 5, size.height() * 4 / 5);
    send(QEvent::MouseButtonPress, origin, Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const QPoint at = far + QPoint(step % 7 - 3, (step / 7) % 5 - 2);
        ++step;
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    send(QEvent::MouseButtonRelease, far, Qt::LeftButton, Qt::NoButton);
    board->clearPage();
    QApplication::processEvents();
    state.SetLabel(sizeLabel().toStdString());
}

void BM_WhiteboardRectangleMove(benchmark::State &state)
{
    rubberBand(state, board->toolbar->rectangleButton);
}
void BM_WhiteboardEllipseMove(benchmark::State &state)
{
    rubberBand(state, board->toolbar->ellipseButton);
}

void BM_WhiteboardFloodFillWholePage(benchmark::State &state)
{
    board->toolbar->fillButton->click();
    const QPoint centre(board->picture().width() / 2, board->picture().height() / 2);
    bool toRed = true;
    for (auto _ : state) {
        // Each fill turns the whole page into the other colour.
        board->toolbar->settingsGroup->penColorPanel->setColor(toRed ? QColor(255, 0, 0) : QColor(255, 255, 255));
        toRed = !toRed;
        send(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    state.SetLabel(sizeLabel().toStdString());
}

} // namespace

BENCHMARK(BM_WhiteboardRectangleMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WhiteboardEllipseMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WhiteboardFloodFillWholePage)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QByteArray screen("3840x2160");
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--screen="))
            screen = a.mid(9);
    }
    const QList<QByteArray> wh = screen.split('x');
    if (wh.size() != 2) {
        std::fprintf(stderr, "--screen=WIDTHxHEIGHT\n");
        return 1;
    }
    // An offscreen screen of that size, so the board opens as on it.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("{ \"screens\": [ { \"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": " + wh[0] +
                   ", \"height\": " + wh[1] + ", \"logicalDpi\": 96, \"dpr\": 1 } ] }");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        WhiteboardWindow window;
        window.initialize();
        window.showOrRaise();
        QApplication::processEvents();
        board = &window;
        benchmark::RunSpecifiedBenchmarks();
        board = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
