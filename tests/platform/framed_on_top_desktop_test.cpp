// The windows a teacher moves and types into (the text reader, the
// countdown's seconds box, the external-media file dialog, the exit window)
// are in the window manager's care: framed, with a caption, moved by it, the
// reader resized and maximised too.
// They open above an active full-screen slide show holding the keyboard,
// and once the slide show is activated over them, the toolbar's button for
// the tool brings them back. Registered once per window manager, with and
// without a panel.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QString kReaderTitle = QStringLiteral("请输入要朗读的文本");
const QString kSecondsTitle = QStringLiteral("请输入倒计的秒数");
const QRgb kSlides = qRgb(0xff, 0x00, 0xff);

QString firstVisibleId(const QString &mark)
{
    return visibleWindowIds(mark).value(0);
}

QRect geometryOf(const QString &mark)
{
    return visibleWindows(mark).value(0);
}

// One value of xwininfo's report on a window ("Width:", "Parent window id:").
QString windowInfo(const QStringList &arguments, const QString &label)
{
    const QString info = run(QStringLiteral("xwininfo"), arguments);
    for (const QString &line : info.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(label))
            return t.mid(label.size()).trimmed();
    }
    return {};
}

// The child of the root window that holds `id`: the window manager's frame
// of a window it manages, the window itself otherwise.
QString topLevelOf(const QString &id)
{
    const QString root =
        windowInfo({QStringLiteral("-root")}, QStringLiteral("xwininfo: Window id:")).section(u' ', 0, 0);
    QString window = id;
    for (int depth = 0; depth < 8; ++depth) {
        const QString parent = windowInfo({QStringLiteral("-children"), QStringLiteral("-id"), window},
                                          QStringLiteral("Parent window id:"))
                                   .section(u' ', 0, 0);
        if (parent.isEmpty() || parent.toULong(nullptr, 0) == root.toULong(nullptr, 0))
            return window;
        window = parent;
    }
    return {};
}

QRect absoluteGeometry(const QString &id)
{
    // One report read four times: each run of xwininfo costs a process.
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto value = [&](const char *label) {
        for (const QString &line : info.split(u'\n')) {
            const QString t = line.trimmed();
            if (t.startsWith(QLatin1String(label)))
                return t.mid(int(qstrlen(label))).trimmed().toInt();
        }
        return 0;
    };
    return QRect(value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:"));
}

// The window manager keeps a WM_STATE on each window it manages.
bool managed(const QString &id)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE")})
        .contains(QLatin1String("window state: Normal"));
}

QString allowedActions(const QString &id)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
}

bool hasAction(const QString &actions, const char *action)
{
    return actions.contains(QRegularExpression(QStringLiteral("\\b_NET_WM_ACTION_%1\\b").arg(QLatin1String(action))));
}

// The functions a window asks its window manager for (_MOTIF_WM_HINTS), or
// -1 where it asks for none in particular (all of them).
long askedFunctions(const QString &id)
{
    const QString hints = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_MOTIF_WM_HINTS")})
                              .section(u'=', 1)
                              .trimmed();
    const QStringList values = hints.split(QStringLiteral(", "));
    constexpr long kFunctionsGiven = 0x1;
    constexpr long kAllFunctions = 0x1;
    if (values.size() < 2 || !(values[0].toLong(nullptr, 0) & kFunctionsGiven))
        return -1;
    const long functions = values[1].toLong(nullptr, 0);
    return functions & kAllFunctions ? -1 : functions;
}

// Pixels of the area that are not the slide show's.
int darkPixels(const QRect &area)
{
    const QImage shown = grabScreen().copy(area);
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 100;
    return dark;
}

} // namespace

TEST(FramedOnTop, TheReaderIsFramedMovedResizedAndMaximisedByTheWindowManager)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    clickToolbarButton(toolbar::kReader);
    ASSERT_TRUE(waitUntil([] { return isVisible(kReaderTitle); }));
    const QString id = firstVisibleId(kReaderTitle);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return managed(id); })) << "the window manager manages the reader";
    EXPECT_TRUE(waitUntil([] { return hasFocus(kReaderTitle); })) << "the reader takes the keyboard when shown";
    EXPECT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).trimmed(), kReaderTitle);

    // A frame around it with a caption above it.
    const QString frame = topLevelOf(id);
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_NE(frame.toULong(nullptr, 0), id.toULong(nullptr, 0)) << "the reader has a frame";
    ASSERT_TRUE(waitUntil([] { return geometryOf(kReaderTitle).size() == QSize(778, 417); }));
    const QRect client = geometryOf(kReaderTitle);
    const QRect framed = absoluteGeometry(frame);
    EXPECT_TRUE(framed.contains(client)) << "frame " << framed.x() << "," << framed.y();
    EXPECT_GE(client.top() - framed.top(), 12) << "a caption above the reader";

    // Moved, resized and maximised. Its caption asks for no close box: its
    // close button is the way out. (Both window managers offer one all the
    // same; it stops the reading as the button does.)
    const QString actions = allowedActions(id);
    for (const char *action : {"MOVE", "RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"})
        EXPECT_TRUE(hasAction(actions, action)) << action << " in " << qPrintable(actions);
    constexpr long kCloseFunction = 0x20;
    const long functions = askedFunctions(id);
    EXPECT_NE(functions, -1) << "the reader names the functions it wants";
    EXPECT_EQ(functions & kCloseFunction, 0) << "the reader asks for no close box";

    // Dragged by its caption.
    const QPoint caption(client.left() + 300, (framed.top() + client.top()) / 2);
    drag(caption, caption + QPoint(-200, -100));
    EXPECT_TRUE(waitUntil([&] { return geometryOf(kReaderTitle).topLeft() == client.topLeft() + QPoint(-200, -100); }))
        << geometryOf(kReaderTitle).x() << "," << geometryOf(kReaderTitle).y();
    const QRect moved = geometryOf(kReaderTitle);

    // Resized by the frame's lower right corner.
    const QRect movedFrame = absoluteGeometry(frame);
    const QPoint corner = movedFrame.bottomRight() - QPoint(2, 2);
    drag(corner, corner + QPoint(120, 90));
    EXPECT_TRUE(waitUntil([&] {
        const QSize size = geometryOf(kReaderTitle).size();
        return size.width() >= moved.width() + 100 && size.height() >= moved.height() + 70;
    })) << geometryOf(kReaderTitle).width()
        << "x" << geometryOf(kReaderTitle).height();
    saveScreenshot(QStringLiteral("framed-reader-%1-%2").arg(windowManager(), withPanel() ? "panel" : "plain"));

    // Maximised by a double click on its caption: it fills the work area, the
    // panel left free.
    const QRect resized = geometryOf(kReaderTitle);
    const QPoint resizedCaption(resized.left() + 300, (absoluteGeometry(frame).top() + resized.top()) / 2);
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(resizedCaption.x()), QString::number(resizedCaption.y()),
         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    const QRect area = workArea();
    EXPECT_TRUE(waitUntil([&] {
        const QRect now = absoluteGeometry(frame);
        return qAbs(now.width() - area.width()) <= 2 && now.height() >= area.height() - 2 && area.contains(now);
    })) << absoluteGeometry(frame).width()
        << "x" << absoluteGeometry(frame).height();
}

namespace {

// A tool whose window the window manager frames, opened from the toolbar.
struct FramedTool {
    const char *name;
    QPoint button;
    // How the test finds its window: Podium's mark or the window's title.
    QString mark;
    // Types into the window and tells whether the typing arrived.
    std::function<bool(const QString &mark)> typeInto;
};

[[maybe_unused]] void PrintTo(const FramedTool &tool, std::ostream *out)
{
    *out << tool.name;
}

class FramedOverSlideShow : public ::testing::TestWithParam<FramedTool> {};

bool typeIntoReader(const QString &mark)
{
    const QRect reader = geometryOf(mark);
    const QRect memo(reader.x() + 4, reader.y() + 4, reader.width() - 30, reader.height() - 41 - 8);
    const int before = darkPixels(memo);
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("Podium reads")});
    return waitUntil([&] { return darkPixels(memo) > before + 500; }, 5000);
}

// Two seconds typed over the 300 offered: the countdown that follows ends
// within moments instead of minutes.
bool typeSeconds(const QString &)
{
    key(QStringLiteral("ctrl+a"));
    key(QStringLiteral("2"));
    key(QStringLiteral("Return"));
    if (!waitUntil([] { return isVisible(windowRole::kCountdown); }))
        return false;
    return waitUntil([] { return !isVisible(windowRole::kCountdown); }, 20000);
}

// Esc closes the external-media button's file dialog.
bool closeWithEscape(const QString &mark)
{
    key(QStringLiteral("Escape"));
    return waitUntil([&] { return !isVisible(mark); });
}

// Enter on the exit window ends Podium; Tab first moves to "取   消".
bool typeIntoExitWindow(const QString &mark)
{
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Return"));
    return waitUntil([&] { return !isVisible(mark); });
}

} // namespace

TEST_P(FramedOverSlideShow, OpensAboveItTakesTypingAndTheToolbarBringsItBack)
{
    const FramedTool &tool = GetParam();
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ClickTarget slides(QRect(0, 0, 800, 600), kSlides, ClickTarget::Kind::FullScreen);
    ASSERT_TRUE(slides.activate());

    clickToolbarButton(tool.button);
    ASSERT_TRUE(waitUntil([&] { return isVisible(tool.mark); })) << tool.name;
    const QString id = firstVisibleId(tool.mark);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return managed(id); })) << "the window manager manages it";
    EXPECT_TRUE(waitUntil([&] { return stackedAbove(id, slides.windowId()); })) << "it opens above the slide show";
    EXPECT_TRUE(waitUntil([&] { return hasFocus(tool.mark); })) << "it holds the keyboard";

    // The slide show is activated again. openbox then stacks it above the
    // window (xfwm4 keeps the window above it, without the keyboard); the
    // toolbar's button for the tool brings it back on top, holding the
    // keyboard.
    ASSERT_TRUE(slides.activate());
    if (windowManager() == QLatin1String("openbox")) {
        EXPECT_TRUE(waitUntil([&] { return stackedAbove(slides.windowId(), id); }))
            << "the active slide show stands above it";
    }
    ASSERT_FALSE(hasFocus(tool.mark));
    clickToolbarButton(tool.button);
    EXPECT_TRUE(waitUntil([&] { return stackedAbove(id, slides.windowId()); })) << "it came back above the slide show";
    ASSERT_TRUE(waitUntil([&] { return hasFocus(tool.mark); })) << "it holds the keyboard again";
    saveScreenshot(QStringLiteral("framed-over-slides-%1-%2").arg(windowManager(), QLatin1String(tool.name)));
    EXPECT_TRUE(tool.typeInto(tool.mark)) << "typing reaches it";
    EXPECT_TRUE(slides.clicks().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tools, FramedOverSlideShow,
    ::testing::Values(FramedTool{"reader", toolbar::kReader, kReaderTitle, typeIntoReader},
                      FramedTool{"seconds", toolbar::kCountdown, kSecondsTitle, typeSeconds},
                      // Its caption is Qt's, in the system's language.
                      FramedTool{"media", toolbar::kMedia, QStringLiteral("(打开|Open)"), closeWithEscape},
                      FramedTool{"exit", toolbar::kExit, windowRole::kExitConfirmation, typeIntoExitWindow}),
    [](const ::testing::TestParamInfo<FramedTool> &tool) { return tool.param.name; });
