#include "desktop_session.h"

#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace desktop {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString display()
{
    return qEnvironmentVariable("DISPLAY");
}

QSize screenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {
// A part of the desktop as the teacher would see it.
QImage grabArea(const QRect &area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
} // namespace

QRgb pixelAt(const QPoint &p)
{
    return grabScreen().pixel(p) & 0xFFFFFF;
}

bool colorsMatch(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool screenShows(const QPoint &p, const QColor &color, int tolerance)
{
    return colorsMatch(pixelAt(p), color.rgb(), tolerance);
}

QString saveScreenshot(const QString &name)
{
    // Tests may run as root: a fixed name in the shared /tmp could be a
    // folder or a link someone else put there. Without $PODIUM_SHOTS the
    // shots go beside the build's program, else into a folder made for this
    // run alone.
    static const QString defaultFolder = [] {
        const QString bin = qEnvironmentVariable("PODIUM_BIN_DIR");
        if (!bin.isEmpty() && QDir().mkpath(bin + QStringLiteral("/../podium-shots")))
            return QDir::cleanPath(bin + QStringLiteral("/../podium-shots"));
        QTemporaryDir own(QDir::tempPath() + QStringLiteral("/podium-shots-XXXXXX"));
        own.setAutoRemove(false);
        std::fprintf(stderr, "screenshots in %s\n", qPrintable(own.path()));
        return own.path();
    }();
    QString dir = qEnvironmentVariable("PODIUM_SHOTS");
    if (dir.isEmpty())
        dir = defaultFolder;
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    // Written to a new file of its own (created exclusively, never through a
    // link) and then renamed, which replaces whatever `path` was, a planted
    // link included, without writing through it.
    QTemporaryFile shot(dir + QStringLiteral("/.shot-XXXXXX"));
    if (!shot.open() || !grabScreen().save(&shot, "PNG") || !shot.flush())
        return {};
    if (std::rename(QFile::encodeName(shot.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return {};
    shot.setAutoRemove(false);
    return path;
}

static void xdo(const QStringList &args)
{
    run(QStringLiteral("xdotool"), args);
}

namespace {
xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The child of the root that holds the window: itself, or the frame the
// window manager put it in. 0 when it is gone.
xcb_window_t topLevelOf(xcb_connection_t *c, xcb_window_t window)
{
    const xcb_window_t root = rootWindow(c);
    while (window && window != root) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

// Where the X server has the pointer now; (-1, -1) when it cannot say.
QPoint pointerPosition()
{
    xcb_connection_t *c = connection();
    if (!c)
        return {-1, -1};
    xcb_query_pointer_reply_t *reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr);
    if (!reply)
        return {-1, -1};
    const QPoint at(reply->root_x, reply->root_y);
    std::free(reply);
    return at;
}

// The root window's area: the server keeps the pointer inside it.
QRect rootArea()
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, rootWindow(c)), nullptr);
    if (!reply)
        return {};
    const QRect area(0, 0, reply->width, reply->height);
    std::free(reply);
    return area;
}

// xdotool returns once the X server has taken its events (it waits for the
// server as it disconnects): what the program below makes of them (a window
// mapped, the keyboard moved) is for the test to wait for. The test's own
// windows (a slide it shows) see the input in the meantime.
void inputSent()
{
    QCoreApplication::processEvents();
}
} // namespace

void mouseMove(const QPoint &p)
{
    xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    // The pointer arrives where the server can take it, inside its root.
    const QRect area = rootArea();
    const QPoint target =
        area.isEmpty() ? p : QPoint(qBound(area.left(), p.x(), area.right()), qBound(area.top(), p.y(), area.bottom()));
    waitUntil([&] { return pointerPosition() == target; }, 2000);
    inputSent();
}
void mouseDown(int button)
{
    xdo({QStringLiteral("mousedown"), QString::number(button)});
    inputSent();
}
void mouseUp(int button)
{
    xdo({QStringLiteral("mouseup"), QString::number(button)});
    inputSent();
}
void click(const QPoint &p, int button)
{
    mouseMove(p);
    mouseDown(button);
    mouseUp(button);
}
void drag(const QPoint &from, const QPoint &to, int steps)
{
    mouseMove(from);
    mouseDown(1);
    for (int i = 1; i <= steps; ++i)
        mouseMove(from + (to - from) * i / steps);
    mouseUp(1);
}
void key(const QString &keyName)
{
    xdo({QStringLiteral("key"), keyName});
    inputSent();
}
void keyDown(const QString &keyName)
{
    xdo({QStringLiteral("keydown"), keyName});
    inputSent();
}
void keyUp(const QString &keyName)
{
    xdo({QStringLiteral("keyup"), keyName});
    inputSent();
}

Standing::Standing(std::function<bool()> isUp) : isUp_(std::move(isUp))
{
    clock_.start();
}

bool Standing::look()
{
    if (!isUp_())
        return false;
    lastSeen_ = clock_.elapsed();
    if (firstSeen_ < 0)
        firstSeen_ = lastSeen_;
    return true;
}

// Podium marks each of its windows with its instance name as the window
// role; other programs' windows (the click target) are found by title.
namespace {
// xdotool's window search stops with an X error when a window it walks past
// goes away meanwhile (a tooltip closing, a window of the program coming or
// going): that is no answer, so the search is made again.
QString searchWindows(const QStringList &arguments)
{
    for (int attempt = 1;; ++attempt) {
        QProcess p;
        p.start(QStringLiteral("xdotool"), arguments);
        p.waitForFinished(10000);
        if (!p.readAllStandardError().contains("X Error") || attempt == 5)
            return QString::fromUtf8(p.readAllStandardOutput());
    }
}

QStringList markedWindowIds(const QString &mark, bool onlyVisible)
{
    QStringList found;
    QStringList search = {QStringLiteral("search")};
    if (onlyVisible)
        search << QStringLiteral("--onlyvisible");
    const QString podiumIds =
        searchWindows(search + QStringList{QStringLiteral("--class"), QStringLiteral("^podium$")});
    for (const QString &id : podiumIds.split(u'\n', Qt::SkipEmptyParts)) {
        const QString role =
            run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_WINDOW_ROLE")});
        if (role.contains(u'"' + mark + u'"'))
            found.append(id);
    }
    const QString titled = searchWindows(search + QStringList{QStringLiteral("--name"), u'^' + mark + u'$'});
    for (const QString &id : titled.split(u'\n', Qt::SkipEmptyParts)) {
        if (!found.contains(id))
            found.append(id);
    }
    return found;
}
} // namespace

QStringList visibleWindowIds(const QString &mark)
{
    return markedWindowIds(mark, true);
}

QStringList windowIds(const QString &mark)
{
    return markedWindowIds(mark, false);
}

namespace {
QList<QRect> geometries(const QStringList &ids)
{
    QList<QRect> rects;
    for (const QString &id : ids) {
        // xwininfo gives the absolute place of the window's own area, frame
        // or not.
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        int x = 0, y = 0, w = 0, h = 0;
        for (const QString &line : info.split(u'\n')) {
            const QString t = line.trimmed();
            auto value = [&](const char *prefix, int *out) {
                if (t.startsWith(QLatin1String(prefix)))
                    *out = t.mid(int(qstrlen(prefix))).trimmed().toInt();
            };
            value("Absolute upper-left X:", &x);
            value("Absolute upper-left Y:", &y);
            value("Width:", &w);
            value("Height:", &h);
        }
        rects.append(QRect(x, y, w, h));
    }
    return rects;
}
} // namespace

QList<QRect> visibleWindows(const QString &mark)
{
    return geometries(visibleWindowIds(mark));
}

QList<QRect> visiblePodiumWindows()
{
    return geometries(searchWindows({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--class"), QStringLiteral("^podium$")})
                          .split(u'\n', Qt::SkipEmptyParts));
}

namespace {
// Whether the X input focus is in one of Podium's windows: the toolbar and
// the other stay-on-top windows bypass the window manager, so its word on
// the active window says nothing of them; the focus does, and the toolkit
// counts its program active by it.
QString focusedWindowId()
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed();
}

bool podiumHasFocus()
{
    const QString focus = focusedWindowId();
    return !focus.isEmpty() &&
           searchWindows({QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("^podium$")})
               .split(u'\n', Qt::SkipEmptyParts)
               .contains(focus);
}
} // namespace

bool isMapped(const QString &windowId)
{
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId}).contains(QLatin1String("IsViewable"));
}

QRegion windowShape(const QString &windowId)
{
    xcb_connection_t *c = connection();
    bool isId = false;
    const xcb_window_t window = windowId.toUInt(&isId);
    if (!c || !isId)
        return {};
    xcb_shape_get_rectangles_reply_t *reply =
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING), nullptr);
    if (!reply)
        return {};
    QRegion shape;
    const xcb_rectangle_t *rects = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
        shape += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    std::free(reply);
    return shape.translated(geometries({windowId}).value(0).topLeft());
}

bool hasFocus(const QString &mark)
{
    const QString focus = focusedWindowId();
    return !focus.isEmpty() && visibleWindowIds(mark).contains(focus);
}

bool showFullToolbar(double factor)
{
    const int fullWidth = qRound(120 * factor);
    const auto toolbar = [] { return visibleWindows(windowRole::kToolbar).value(0); };
    // Full is not enough: the toolkit learns that Podium lost the keyboard a
    // moment after the X server moved it, and only then does the toolbar turn
    // compact. Where the focus is settles it.
    // A scaled toolbar's width may round either way by a pixel.
    const auto settled = [&] { return qAbs(toolbar().width() - fullWidth) <= 1 && podiumHasFocus(); };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (settled())
            return true;
        const QRect shown = toolbar();
        if (shown.isNull()) {
            waitUntil([&] { return !toolbar().isNull(); }, 5000);
            continue;
        }
        // The plate takes the click whatever form the toolbar is in; it
        // makes Podium the active program.
        click(shown.topLeft() + toolbar::offset(toolbar::kPlate, factor));
        if (waitUntil(settled, 5000))
            return true;
    }
    return false;
}

void clickToolbarButton(const QPoint &button, double factor)
{
    showFullToolbar(factor);
    const QRect shown = visibleWindows(windowRole::kToolbar).value(0);
    click(shown.isNull() ? button : shown.topLeft() + toolbar::offset(button, factor));
}

bool callAName(const std::function<bool()> &nameUp)
{
    const std::function<bool()> up = nameUp ? nameUp : [] { return isVisible(windowRole::kRollCall); };
    // A press that the toolbar did not take (it came before the toolbar was
    // ready for it) calls nobody: the button is pressed again. A press that
    // did call a name while this one waited only brings that name forward.
    for (int press = 0; press < 3; ++press) {
        clickToolbarButton(toolbar::kRollCall);
        if (waitUntil(up, 5000))
            return true;
    }
    return false;
}

bool isVisible(const QString &mark)
{
    return !visibleWindowIds(mark).isEmpty();
}

namespace {
std::function<void(const QString &)> &problemReporter()
{
    static std::function<void(const QString &)> reporter = [](const QString &problem) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    };
    return reporter;
}
} // namespace

std::function<void(const QString &)> setProblemReporter(std::function<void(const QString &)> reporter)
{
    return std::exchange(problemReporter(), std::move(reporter));
}

QProcessEnvironment programEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // A Chinese system, as the teachers' machines Podium was written for
    // are: their texts are the ones the tests read. The test machines have
    // no Chinese locale to set LANG to (the C library would fall back to
    // ASCII, and window titles would reach the X server garbled), so the
    // language comes from LANGUAGE, which Qt reads as the system's, over
    // the plain UTF-8 locale. A test of another language sets its own.
    for (const char *name : {"LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("zh_CN"));
    // The toolkit reports a request the X server refused only among its
    // debugging notes.
    QString rules = env.value(QStringLiteral("QT_LOGGING_RULES"));
    rules += QStringLiteral("%1qt.qpa.xcb.debug=true").arg(rules.isEmpty() ? QString() : QStringLiteral(";"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    return env;
}

void checkProgramOutput(const QString &who, const QString &output)
{
    // The toolkit's X notes are asked for only for its report of a refused
    // request; the rest of them would bury what the program itself said.
    QStringList said;
    for (const QString &line : output.split(u'\n')) {
        const bool xError = line.contains(QLatin1String("XCB error"));
        // Trace marks are for the test that asked for them.
        if (!xError &&
            (line.startsWith(QLatin1String("qt.qpa.xcb:")) || line.startsWith(QLatin1String("podium-trace "))))
            continue;
        said.append(line);
        // The toolkit reports a request the X server refused and carries
        // on; the window it was for may be left without its shape, its
        // picture or its place, so the run is not a pass.
        if (xError)
            problemReporter()(who + QStringLiteral(" made an X request the server refused: ") + line.trimmed());
    }
    const QString shown = said.join(u'\n').trimmed();
    if (!shown.isEmpty())
        std::fprintf(stderr, "%s said:\n%s\n", qPrintable(who), qPrintable(shown));
}

PodiumRun::PodiumRun(Layout layout) : layout_(layout)
{
    const QString bin = qEnvironmentVariable("PODIUM_BIN_DIR");
    if (layout_ == Layout::Portable) {
        // The program, its art and its data folder, as a teacher's copy.
        QStringList copy = {QStringLiteral("-a"), bin + QStringLiteral("/podium"), bin + QStringLiteral("/art"),
                            bin + QStringLiteral("/data")};
        // The help documents and the demonstration program lie beside it.
        for (const QString &beside :
             {QStringLiteral("/使用帮助.doc"), QStringLiteral("/Help.rtf"), QStringLiteral("/podium-demo")}) {
            if (QFile::exists(bin + beside))
                copy.append(bin + beside);
        }
        copy.append(dir_.path());
        run(QStringLiteral("cp"), copy);
        // The build's own settings must not leak into a test.
        QFile::remove(dataPath(QStringLiteral("jbset.ini")));
        return;
    }
    // As the package installs it: the program folder holds no data.
    QDir().mkpath(sharePath());
    QDir().mkpath(QFileInfo(programPath()).absolutePath());
    run(QStringLiteral("cp"), {QStringLiteral("-a"), bin + QStringLiteral("/podium"), programPath()});
    run(QStringLiteral("cp"),
        {QStringLiteral("-a"), bin + QStringLiteral("/art"), bin + QStringLiteral("/data"), sharePath()});
    QFile::remove(sharePath(QStringLiteral("data/jbset.ini")));
    // The demonstration program lies in the package's private folder.
    QDir().mkpath(dir_.path() + QStringLiteral("/usr/lib/podium"));
    if (QFile::exists(bin + QStringLiteral("/podium-demo")))
        run(QStringLiteral("cp"), {QStringLiteral("-a"), bin + QStringLiteral("/podium-demo"),
                                   dir_.path() + QStringLiteral("/usr/lib/podium/podium-demo")});
    run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), dir_.path() + QStringLiteral("/usr")});
}

PodiumRun::~PodiumRun()
{
    stop();
    // Let the temporary folder go away again.
    if (layout_ == Layout::Installed)
        run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), dir_.path()});
}

QString PodiumRun::folder() const
{
    return dir_.path();
}

QString PodiumRun::dataPath(const QString &relative) const
{
    const QString folder = layout_ == Layout::Portable ? dir_.path() + QStringLiteral("/data")
                                                       : dir_.path() + QStringLiteral("/home-data/podium/data");
    return folder + (relative.isEmpty() ? QString() : u'/' + relative);
}

QString PodiumRun::programPath() const
{
    return dir_.path() + (layout_ == Layout::Portable ? QStringLiteral("/podium") : QStringLiteral("/usr/bin/podium"));
}

QString PodiumRun::sharePath(const QString &relative) const
{
    return dir_.path() + QStringLiteral("/usr/share/podium") + (relative.isEmpty() ? QString() : u'/' + relative);
}

void PodiumRun::writeDataFile(const QString &relative, const QByteArray &bytes)
{
    QFile f(dataPath(relative));
    QDir().mkpath(QFileInfo(f).absolutePath());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

QByteArray PodiumRun::readDataFile(const QString &relative) const
{
    QFile f(dataPath(relative));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QProcessEnvironment PodiumRun::environment() const
{
    QProcessEnvironment env = programEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.path() + QStringLiteral("/home-data"));
    if (!systemLanguage_.isEmpty())
        env.insert(QStringLiteral("LANGUAGE"), systemLanguage_);
    return env;
}

void PodiumRun::setSystemLanguage(const QString &lang)
{
    systemLanguage_ = lang;
}

void PodiumRun::setArguments(const QStringList &arguments)
{
    arguments_ = arguments;
}

bool PodiumRun::start()
{
    // The toolbar's window is mapped before it has drawn its picture, and
    // until then the screen shows what lay there before: the toolbar stands
    // once its place looks different.
    const QImage before = grabDesktop();
    if (!launch())
        return false;
    return waitUntil(
        [&] {
            const QRect bar = visibleWindows(windowRole::kToolbar).value(0);
            return !bar.isEmpty() && grabArea(bar) != before.copy(bar);
        },
        15000);
}

bool PodiumRun::launch()
{
    // A run that is still going is ended as any other first.
    stop();
    killed_ = false;
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setProcessEnvironment(environment());
    // Started from somewhere else than its folder: no path may depend on the
    // current directory.
    process_->setWorkingDirectory(QDir::rootPath());
    process_->start(programPath(), arguments_);
    return process_->waitForStarted();
}

bool PodiumRun::running() const
{
    return process_ && process_->state() == QProcess::Running;
}

qint64 PodiumRun::processId() const
{
    return running() ? process_->processId() : 0;
}

int PodiumRun::waitForExit(int timeoutMs)
{
    if (!process_)
        return -1;
    if (process_->state() != QProcess::NotRunning && !waitUntil([this] { return !running(); }, timeoutMs))
        return -1;
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

void PodiumRun::stop()
{
    if (!process_)
        return;
    if (process_->state() == QProcess::Starting)
        process_->waitForStarted();
    if (process_->state() == QProcess::Running) {
        // Asked to end as at a logout: Podium leaves through its own exit
        // path, so the sanitizer build checks its ending and its leaks too.
        process_->terminate();
        if (!process_->waitForFinished(20000)) {
            process_->kill();
            process_->waitForFinished(3000);
            problemReporter()(QStringLiteral("Podium did not end within 20 s of being asked to"));
            // That is the one fault of this run: the kill's own ending is
            // not a crash to report as well.
            killed_ = true;
        }
    }
    output();
    checkProgramOutput(QStringLiteral("podium"), std::exchange(said_, QString()));
    // A run ended by kill() was cut off on purpose.
    if (!killed_ && process_->exitStatus() == QProcess::CrashExit)
        problemReporter()(QStringLiteral("Podium crashed"));
    else if (!killed_ && process_->exitCode() != 0)
        problemReporter()(
            QStringLiteral("Podium ended with code %1 (a sanitizer's report, when there is one, is above)")
                .arg(process_->exitCode()));
    process_.reset();
}

qint64 PodiumRun::memoryKb(const char *field) const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId()));
    if (!running() || !status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

void PodiumRun::kill()
{
    if (!process_)
        return;
    process_->kill();
    process_->waitForFinished(3000);
    killed_ = true;
}

int PodiumRun::startAgain(const QStringList &arguments, QString *printed, int timeoutMs)
{
    QProcess again;
    // What it says on its error channel (toolkit warnings included) goes to
    // the test's log.
    again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    again.setProcessEnvironment(environment());
    again.setWorkingDirectory(QDir::rootPath());
    again.start(programPath(), arguments);
    // Events keep flowing meanwhile, as the first run's answer may be
    // waited for.
    const bool ended = waitUntil([&again] { return again.state() == QProcess::NotRunning; }, timeoutMs);
    if (!ended) {
        again.kill();
        again.waitForFinished(3000);
    }
    if (printed)
        *printed = QString::fromUtf8(again.readAll());
    return ended && again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -1;
}

QString PodiumRun::output() const
{
    const QString now = process_ ? QString::fromUtf8(process_->readAll()) : QString();
    said_ += now;
    return now;
}

QString PodiumRun::said() const
{
    output();
    return said_;
}

bool stackedAbove(const QString &upperId, const QString &lowerId)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const xcb_window_t upper = topLevelOf(c, xcb_window_t(upperId.toULong(nullptr, 0)));
    const xcb_window_t lower = topLevelOf(c, xcb_window_t(lowerId.toULong(nullptr, 0)));
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, rootWindow(c)), nullptr);
    if (!tree || !upper || !lower)
        return std::free(tree), false;
    // Bottom to top.
    const xcb_window_t *children = xcb_query_tree_children(tree);
    int upperAt = -1, lowerAt = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        if (children[i] == upper)
            upperAt = i;
        if (children[i] == lower)
            lowerAt = i;
    }
    std::free(tree);
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

bool twoScreens()
{
    return qEnvironmentVariableIsSet("PODIUM_TWO_SCREENS");
}

QList<QRect> screens()
{
    QList<QRect> rects;
    for (const QScreen *screen : QGuiApplication::screens())
        rects.append(screen->geometry());
    return rects;
}

QImage grabDesktop()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect all = screen->virtualGeometry();
    return screen->grabWindow(0, all.x(), all.y(), all.width(), all.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool removeSecondScreen()
{
    run(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), QStringLiteral("B")});
    return waitUntil([] { return QGuiApplication::screens().size() == 1; }, 5000);
}

bool withPanel()
{
    return qEnvironmentVariableIsSet("PODIUM_PANEL");
}

QRect workArea()
{
    // "_NET_WORKAREA(CARDINAL) = 0, 27, 1920, 1053, ..." (one per desktop).
    const QString said = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    const QStringList numbers = said.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
    if (numbers.size() < 4)
        return {};
    return QRect(numbers[0].trimmed().toInt(), numbers[1].trimmed().toInt(), numbers[2].trimmed().toInt(),
                 numbers[3].trimmed().toInt());
}

QString windowManager()
{
    const QString wm = qEnvironmentVariable("PODIUM_WM");
    return wm.isEmpty() ? QStringLiteral("openbox") : wm;
}

ClickTarget::ClickTarget(const QRect &geometry, const QColor &color, Kind kind)
{
    // Another target may stand already: this one is the window that was not
    // there before.
    const QStringList earlier = visibleWindowIds(QStringLiteral("click_target"));
    static const char *const kinds[] = {"plain", "fullscreen", "screen", "raising", "bad-request"};
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setProcessEnvironment(programEnvironment());
    process_->start(QStringLiteral(PODIUM_CLICK_TARGET),
                    {QString::number(geometry.x()), QString::number(geometry.y()), QString::number(geometry.width()),
                     QString::number(geometry.height()), color.name(), dir_.filePath(QStringLiteral("clicks.txt")),
                     QString::fromLatin1(kinds[int(kind)])});
    process_->waitForStarted();
    waitUntil(
        [&] {
            for (const QString &id : visibleWindowIds(QStringLiteral("click_target"))) {
                if (!earlier.contains(id))
                    windowId_ = id;
            }
            return !windowId_.isEmpty();
        },
        10000);
    // Mapped is not yet shown: the compositor puts it on the screen once it
    // has drawn itself. Somewhere in its area its colour shows then, whatever
    // of Podium's stands over the rest.
    const QRgb rgb = color.rgb();
    waitUntil(
        [&] {
            const QRect area = geometries({windowId_}).value(0).intersected(rootArea());
            if (windowId_.isEmpty() || area.isEmpty())
                return false;
            const QImage shown = grabArea(area);
            for (int y = 0; y < shown.height(); y += 8)
                for (int x = 0; x < shown.width(); x += 8)
                    if (colorsMatch(shown.pixel(x, y), rgb, 2))
                        return true;
            return false;
        },
        10000);
}

QString ClickTarget::windowId() const
{
    return windowId_.isEmpty() ? visibleWindowIds(QStringLiteral("click_target")).value(0) : windowId_;
}

bool ClickTarget::activate() const
{
    const QString id = windowId();
    // Asked as a task switcher asks: a window manager that keeps programs
    // from stealing the focus (xfwm4) lets the teacher's own switch through.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id});
    // The window manager has made it the active window once it holds the
    // keyboard.
    return waitUntil([&] { return focusedWindowId() == id; }, 5000);
}

int ClickTarget::raises() const
{
    return int(QFileInfo(dir_.filePath(QStringLiteral("clicks.txt.raises"))).size());
}

ClickTarget::~ClickTarget()
{
    process_->kill();
    process_->waitForFinished(3000);
}

QString ClickTarget::output() const
{
    return QString::fromUtf8(process_->readAll());
}

QList<QPoint> ClickTarget::clicks() const
{
    QList<QPoint> points;
    QFile f(dir_.filePath(QStringLiteral("clicks.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return points;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> xy = line.split(' ');
        if (xy.size() == 2)
            points.append(QPoint(xy[0].toInt(), xy[1].toInt()));
    }
    return points;
}

} // namespace desktop
