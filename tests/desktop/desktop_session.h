#pragma once

#include "shell/window_roles.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The virtual desktop of one test program: Xvfb at 1920 x 1080, openbox and
// xcompmgr, as on a teacher's machine. Started by the test main before Qt
// connects to it; stopped at exit.
namespace desktop {

QString display();
QSize screenSize();

// The whole screen as the teacher would see it.
QImage grabScreen();
QRgb pixelAt(const QPoint &p);
// Whether two colours are the same within `tolerance` in each channel. Each
// test names its own: exact art takes 2 or 3, a compositor's or a scaled
// picture's blend more.
bool colorsMatch(QRgb a, QRgb b, int tolerance);
// The screen at `p` shows `color`, within `tolerance`.
bool screenShows(const QPoint &p, const QColor &color, int tolerance);
// Saves a screenshot for a person to look at, into $PODIUM_SHOTS or else the
// build's podium-shots folder; never writes through a link planted at its
// name. The path, or empty when it could not be saved.
QString saveScreenshot(const QString &name);

// Real input events.
void mouseMove(const QPoint &p);
void mouseDown(int button = 1);
void mouseUp(int button = 1);
void click(const QPoint &p, int button = 1);
void drag(const QPoint &from, const QPoint &to, int steps = 10);
void key(const QString &keyName);
void keyDown(const QString &keyName);
void keyUp(const QString &keyName);

// Lets time pass while Qt events in the test process still run: only for
// a test that checks that nothing happens (a second press changes nothing).
// Anything else is waited for by what it shows, with waitUntil.
inline void pause(int ms)
{
    support::letTimePass(ms);
}
// A desktop condition asks the X server or grabs the screen, and a look that
// costs that much is taken every 50 ms.
inline constexpr int kLookEveryMs = 50;
// Polls until `condition` holds or `timeoutMs` ran out.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    return support::waitUntil(condition, timeoutMs, kLookEveryMs);
}

// How long a window stood on the screen as far as a test saw it: from the
// first look that found it up to the last one that still did. That is
// shorter than the real time by at most the gap between two looks (a few
// hundred milliseconds on a busy machine), never longer, so a lower bound
// on it holds whatever the load. An upper bound needs room: a starved
// program's timer may fire seconds late.
class Standing {
public:
    explicit Standing(std::function<bool()> isUp);
    // Looks once; true while the window is up.
    bool look();
    bool seen() const { return firstSeen_ >= 0; }
    qint64 seenFor() const { return seen() ? lastSeen_ - firstSeen_ : 0; }

private:
    std::function<bool()> isUp_;
    QElapsedTimer clock_;
    qint64 firstSeen_ = -1;
    qint64 lastSeen_ = -1;
};

// Visible top-level windows marked `mark`: Podium's windows by their
// instance name (their window role, e.g. windowRole::kToolbar), any other program's by
// its exact title. As X window ids, or as geometry on screen; empty when
// none is mapped.
QStringList visibleWindowIds(const QString &mark);
QList<QRect> visibleWindows(const QString &mark);
// Every visible window of Podium's, whatever its mark.
QList<QRect> visiblePodiumWindows();

// Brings the toolbar to its full form with its buttons, as a teacher's click
// on its plate does, and waits until Podium is the active program: while
// another program is active the toolbar stands compact, and a toolbar that
// is still full for a moment after Podium lost the keyboard turns compact
// under the next click. False when it did not come back. `factor` is the
// toolbar's scale on a screen of high density (2 where a logical pixel is two
// device pixels).
bool showFullToolbar(double factor = 1);
// Clicks one of the toolbar's buttons (a point from toolbar_map.h, where it
// stands while the toolbar is at its start) on the full toolbar, wherever
// the toolbar stands now.
void clickToolbarButton(const QPoint &button, double factor = 1);
// Calls a name as the teacher does, with the roll call's button, and waits
// until the name window is up (or, when given, until `nameUp` says so). False
// when no name came.
bool callAName(const std::function<bool()> &nameUp = {});
bool isVisible(const QString &mark);
// Whether the window with this X id is mapped (false once it is gone).
bool isMapped(const QString &windowId);
// The shape of the window with this X id as the X server has it now, in
// desktop coordinates: where it covers the screen and takes clicks. A
// compositor's picture may lag behind it.
QRegion windowShape(const QString &windowId);
// Whether the window `upperId` is stacked above `lowerId`, each counted by
// the top-level window that holds it (a managed window's frame).
bool stackedAbove(const QString &upperId, const QString &lowerId);
// Whether the window marked `mark` holds the keyboard: keys typed before a
// new window has it go to the window that had it.
bool hasFocus(const QString &mark);
// The same, mapped or not: for following a window that comes and goes.
QStringList windowIds(const QString &mark);

// What a run found wrong (Podium crashed, leaked, would not end, made an X
// request the server refused): the test main makes it a test failure; by
// default it is printed.
// Gives back the reporter it replaces.
std::function<void(const QString &)> setProblemReporter(std::function<void(const QString &)> reporter);
// Prints what a program of the test said and reports what in it is a fault:
// an X error (the toolkit's report of a request the X server refused) is
// one, however the run went on.
void checkProgramOutput(const QString &who, const QString &output);
// The environment the programs a test starts run in: the test's own, on the
// X server, with the toolkit's report of refused X requests switched on.
QProcessEnvironment programEnvironment();

// xdotool or xprop output for what the helpers above do not cover.
QString run(const QString &program, const QStringList &arguments);

// One run of Podium in a private copy of the built program folder, so each
// test gets its own data folder.
class PodiumRun {
public:
    // A portable copy has art/ and data/ beside the executable; an installed
    // one lies in <root>/usr/bin, <root>/usr/share/podium and (the
    // demonstration program, podium-demo) <root>/usr/lib/podium, with its
    // data folder below a private $XDG_DATA_HOME.
    enum class Layout { Portable, Installed };
    explicit PodiumRun(Layout layout = Layout::Portable);
    ~PodiumRun();

    // The copied program folder (a portable copy: the program, art/, data/
    // and the help document) and the data folder the program uses: write
    // settings or a class list before start().
    QString folder() const;
    QString dataPath(const QString &relative = {}) const;
    // The copied executable and, for an installed layout, its share folder.
    QString programPath() const;
    QString sharePath(const QString &relative = {}) const;
    void writeDataFile(const QString &relative, const QByteArray &bytes);
    QByteArray readDataFile(const QString &relative) const;

    // How the next start() runs: the system's language ("zh_CN", a Chinese
    // system, unless set; see programEnvironment()) and Podium's command
    // line.
    void setSystemLanguage(const QString &lang);
    void setArguments(const QStringList &arguments);

    // Starts the program and waits until the toolbar stands on the screen.
    bool start();
    // Starts the program without waiting for anything.
    bool launch();
    bool running() const;
    // Waits for the program to end by itself: its exit status, or -1 when it
    // is still running after `timeoutMs` or did not end normally.
    int waitForExit(int timeoutMs);
    // Asks Podium to end (as at a logout, through its own exit path) and
    // waits; a crash, a non-zero exit code (a sanitizer's finding) or a
    // program that will not end is reported as a problem.
    void stop();
    // Ends the program as kill -9 does, leaving whatever it had open behind.
    void kill();
    // The running program's process id (for CPU measurements), 0 if none.
    qint64 processId() const;
    // A memory figure of the running program in kB, from /proc: "VmRSS"
    // (resident now) or "VmHWM" (resident at its peak); -1 when unknown.
    qint64 memoryKb(const char *field) const;
    // What the program said since the last call (both channels).
    QString output() const;
    // All it has said in this run so far: its trace marks, when the test
    // set PODIUM_TRACE, are its own word on what it decided.
    QString said() const;

    // Starts the same program once more, in the same environment, and waits
    // for it to end: its exit status and what it printed on its output.
    int startAgain(const QStringList &arguments, QString *printed, int timeoutMs = 15000);

private:
    QProcessEnvironment environment() const;

    Layout layout_;
    QTemporaryDir dir_;
    QString systemLanguage_;
    QStringList arguments_;
    std::unique_ptr<QProcess> process_;
    bool killed_ = false;
    // Kept whole for the check at the end of the run, whoever read it.
    mutable QString said_;
};

// Whether this test program runs on a desktop of two screens (registered
// with TWO_SCREENS): "A" 1920 x 1080 at 0,0, primary, and "B" 1280 x 720 at
// 1920,0, on a 3200 x 1080 root window.
bool twoScreens();
// The screens as Qt sees them, in desktop coordinates.
QList<QRect> screens();
// The whole desktop, every screen, as the teacher would see it.
QImage grabDesktop();
// Unplugs screen "B" (the projector) and waits until Qt has seen it go.
bool removeSecondScreen();

// The window manager this test program runs under: "openbox" unless the
// test was registered for another one (PODIUM_WM).
QString windowManager();
// Whether the desktop has a panel (a test registered with PANEL), and the
// work area the window manager leaves beside it (the whole screen without),
// or a null rectangle while it announces none. It asks the X server alone,
// so the desktop's set-up may ask it before the toolkit runs.
bool withPanel();
QRect workArea();

// A plain window under Podium that logs the clicks it gets. As a slide show
// it covers the whole screen: full screen through the window manager, a
// frameless screen-sized window, or one that also raises itself every 100 ms.
// BadRequest is a plain window that makes one X request the server refuses,
// for the harness's own test.
class ClickTarget {
public:
    enum class Kind { Plain, FullScreen, ScreenSized, Raising, BadRequest };
    explicit ClickTarget(const QRect &geometry, const QColor &color = QColor(0x33, 0x99, 0x33),
                         Kind kind = Kind::Plain);
    // Makes it the active window through the window manager, as a click on it
    // or a task switch would, and waits until it holds the keyboard. False
    // when it did not get it.
    bool activate() const;
    QString windowId() const;
    ~ClickTarget();
    // Clicks received so far, in the target's own coordinates.
    QList<QPoint> clicks() const;
    // What the window's program has said so far (both channels).
    QString output() const;
    // How often a Raising slide show has raised itself so far.
    int raises() const;

private:
    QTemporaryDir dir_;
    QString windowId_;
    std::unique_ptr<QProcess> process_;
};

} // namespace desktop
