// The countdown window on the offscreen platform (an 800 x 800 screen):
// what each tick shows, when the alarm starts, what closes the panel and
// how it is dragged. The input box is answered by the test.
#include "activities/countdown_window.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A shown countdown that was given `typed` in its box.
struct Countdown {
    // The replaced askSeconds answers at once, so no modal box opens and the constructor returns
    // with the countdown running. It has to be in place before showOrRaise(), which asks for the
    // seconds. The lambda keeps its own copy of the text because the parameter may not outlive the
    // constructor.
    explicit Countdown(const QString &typed)
    {
        window.askSeconds = [typed] { return typed; };
        window.initialize();
        window.showOrRaise();
    }
    // The body runs before the member is destroyed, so the window is still whole when it closes.
    ~Countdown() { window.close(); }
    QString digits() const { return window.secondsLabel->text(); }
    CountdownWindow window;
};

// As in Qt, `buttons` is the state after the event: a left release names LeftButton as `button`
// but has NoButton still held. sendEvent delivers synchronously, so the effect can be checked as
// soon as this returns.
void send(QWidget *target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, const QPoint &at)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Follows the order Qt uses for a real double click, where the second press arrives as
// MouseButtonDblClick instead of another MouseButtonPress.
void doubleClick(QWidget *target, const QPoint &at)
{
    send(target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    send(target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    send(target, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, at);
    send(target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}

} // namespace

TEST(CountdownWindow, StartsAtTheUpperRightAndCountsDownEachSecond)
{
    Countdown countdown(QStringLiteral("300"));
    const QRect screen = QApplication::primaryScreen()->geometry();
    EXPECT_EQ(countdown.window.pos(), QPoint(screen.width() - 300, 50));
    EXPECT_EQ(countdown.window.size(), QSize(277, 130));
    EXPECT_EQ(countdown.digits(), QStringLiteral("000")); // not updated before the first tick
    EXPECT_TRUE(countdown.window.secondTimer.isActive());
    EXPECT_EQ(countdown.window.secondTimer.interval(), 1000);
    // Ticks are called by hand, so the test neither waits for real seconds nor depends on the
    // timer's accuracy.
    countdown.window.countSecond();
    EXPECT_EQ(countdown.digits(), QStringLiteral("299"));
    EXPECT_FALSE(countdown.window.slideTimer.isActive());
}

TEST(CountdownWindow, OneSecondReachesZeroAndStartsTheAlarm)
{
    Countdown countdown(QStringLiteral("1"));
    countdown.window.countSecond();
    EXPECT_EQ(countdown.digits(), QStringLiteral("0"));
    EXPECT_FALSE(countdown.window.secondTimer.isActive());
    EXPECT_TRUE(countdown.window.slideTimer.isActive());
}

// The first tick takes a start of 0 to -1 and one of -3 to -4, so the count never lands on zero
// and the slide does not begin. After three ticks the digits are -3 and -6.
TEST(CountdownWindow, ZeroOrLessRunsOnIntoNegativeNumbers)
{
    for (const QString &typed : {QStringLiteral("0"), QStringLiteral("-3")}) {
        Countdown countdown(typed);
        for (int i = 0; i < 3; ++i)
            countdown.window.countSecond();
        EXPECT_EQ(countdown.digits(), QString::number(typed.toInt() - 3));
        EXPECT_TRUE(countdown.window.secondTimer.isActive());
        EXPECT_FALSE(countdown.window.slideTimer.isActive());
    }
}

TEST(CountdownWindow, TheInputBoxOffersThreeHundredAndCancelKeepsIt)
{
    // askSeconds is left alone here, so showOrRaise() opens the real input box.
    CountdownWindow window;
    window.initialize();
    QString offered, title;
    // The box is modal: it is answered from the event loop it runs.
    auto answer = [&](bool accept, const QString &typed) {
        // Must be scheduled before showOrRaise(), which blocks until the box is answered. `accept`
        // and `typed` are copied because they are gone when the timer fires; `offered` and `title`
        // are references to variables that outlive it.
        QTimer::singleShot(50, [&, accept, typed] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Read before setTextValue() replaces the text the box came up with.
            offered = box->textValue();
            title = box->windowTitle();
            box->setTextValue(typed);
            accept ? box->accept() : box->reject();
        });
    };
    answer(false, QStringLiteral("12"));
    window.showOrRaise();
    EXPECT_EQ(offered, QStringLiteral("300"));
    EXPECT_EQ(title, QStringLiteral("请输入倒计的秒数"));
    // The 12 was put into the box but then rejected, so it must not count.
    EXPECT_EQ(window.secondsLeft(), 300);
    window.close();

    // Showing the same window again after a close asks afresh, and the new answer replaces the
    // earlier 300.
    answer(true, QStringLiteral("12"));
    window.showOrRaise();
    EXPECT_EQ(window.secondsLeft(), 12);
    window.close();
}

TEST(CountdownWindow, ARightClickOrDoubleClicksCloseWithoutTheBell)
{
    const std::function<void(CountdownWindow &)> closers[] = {
        [](CountdownWindow &w) {
            send(&w, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {20, 100});
        },
        [](CountdownWindow &w) {
            doubleClick(&w, {20, 100});
        },
        [](CountdownWindow &w) {
            doubleClick(w.secondsLabel, {10, 10});
        },
    };
    // Each way of closing gets a new countdown, as the one before it has ended closed. Starting
    // from the slide shows that closing stops that timer too, and that no bell follows.
    for (const auto &closeIt : closers) {
        Countdown countdown(QStringLiteral("1"));
        countdown.window.countSecond(); // at zero: the panel starts to slide
        closeIt(countdown.window);
        EXPECT_FALSE(countdown.window.isVisible());
        EXPECT_FALSE(countdown.window.secondTimer.isActive());
        EXPECT_FALSE(countdown.window.slideTimer.isActive());
        EXPECT_FALSE(countdown.window.ringing());
    }
    // A right click on the digits does nothing.
    Countdown countdown(QStringLiteral("300"));
    send(countdown.window.secondsLabel, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {10, 10});
    EXPECT_TRUE(countdown.window.isVisible());
}

TEST(CountdownWindow, DraggingSnapsToTheLeftAndTopEdges)
{
    Countdown countdown(QStringLiteral("300"));
    CountdownWindow &w = countdown.window;
    // Positions are local to the window. The window follows the mouse during the move, so apart
    // from a snap the cursor is over the grab point again at the release.
    const auto dragBy = [&w](const QPoint &delta) {
        const QPoint grab(30, 100);
        QTest::mousePress(&w, Qt::LeftButton, {}, grab);
        QTest::mouseMove(&w, grab + delta);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, grab);
    };
    w.move(300, 300);
    dragBy({-100, -50});
    EXPECT_EQ(w.pos(), QPoint(200, 250));
    dragBy({-185, -235}); // left 15, top 15: flush with both edges
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    w.move(300, 300);
    dragBy({-280, 0}); // left 20 stays
    EXPECT_EQ(w.pos(), QPoint(20, 300));
    // Moving without the left button held moves nothing.
    send(&w, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {200, 200});
    EXPECT_EQ(w.pos(), QPoint(20, 300));
}

TEST(CountdownWindow, ThePanelSlidesOffTheScreenRingsAndCloses)
{
    Countdown countdown(QStringLiteral("1"));
    CountdownWindow &w = countdown.window;
    // QRect's bottom() is the last row on the screen, so adding 1 gives the first row below it:
    // 800 on a screen 800 high.
    const int bottom = QApplication::primaryScreen()->geometry().bottom() + 1;
    // With a bottom of 800 the top starts at 793 and goes to 796, 799 and 802. At 799 one row is
    // still on the screen, so a third step is made; the fourth finds the top past the edge and
    // rings instead of moving.
    w.move(w.x(), bottom - 7);
    // Reaching zero starts the slide timer as well, but no event loop runs between these direct
    // calls, so it cannot add steps of its own.
    w.countSecond();
    w.slideStep();
    EXPECT_EQ(w.y(), bottom - 4);
    w.slideStep();
    w.slideStep();
    EXPECT_EQ(w.y(), bottom + 2);
    EXPECT_FALSE(w.ringing());
    w.slideStep(); // off the screen: the bell
    EXPECT_FALSE(w.slideTimer.isActive());
    EXPECT_TRUE(w.ringing());
    // No bell file here: the window closes at once, without blocking.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 2000));
    // Ringing must be over once the window has closed, or the state would carry into its next
    // showing.
    EXPECT_FALSE(w.ringing());
}
