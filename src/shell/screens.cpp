#include "shell/screens.h"

#include "shell/podium_window.h"
#include "shell/screen_rules.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// Named by the application while its toolbar exists.
const QWidget *screenReference = nullptr;

QList<QRect> screenRects()
{
    QList<QRect> rects;
    for (const QScreen *screen : QGuiApplication::screens())
        rects.append(screen->geometry());
    return rects;
}

int primaryIndex()
{
    return int(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
}

void keepAllOnScreens()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<PodiumWindow *>(widget))
            keepWindowOnScreens(widget);
    }
}

} // namespace

QScreen *toolbarScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QWidget *toolbar = screenReference;
    if (!toolbar || screens.isEmpty())
        return QGuiApplication::primaryScreen();
    // A hidden toolbar keeps its place: the tool it opened covers the screen
    // it was hidden on.
    const int index = screenOfWindow(toolbar->frameGeometry(), screenRects(), primaryIndex());
    return index >= 0 ? screens[index] : QGuiApplication::primaryScreen();
}

void setToolbarForScreens(const QWidget *toolbar)
{
    screenReference = toolbar;
}

QRect toolbarScreenRect()
{
    const QScreen *screen = toolbarScreen();
    return screen ? screen->geometry() : QRect();
}

QRect wholeDesktopRect()
{
    return desktopBounds(screenRects());
}

void keepWindowOnScreens(QWidget *window)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!window || !primary)
        return;
    // Windows never shown yet are placed when they open.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return;
    const QRect geometry = window->frameGeometry();
    if (showsOnScreens(geometry, screenRects()))
        return;
    // Whole on the screen in its largest look, so a window that grows later
    // (the toolbar once active) does not stand over the edge then.
    QSize largest = geometry.size();
    if (const auto *podiumWindow = qobject_cast<const PodiumWindow *>(window))
        largest = largest.expandedTo(podiumWindow->largestSize() + (geometry.size() - window->size()));
    window->move(pullOntoScreen(QRect(geometry.topLeft(), largest), primary->geometry()));
}

void watchScreenChanges()
{
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    // After the change has settled: Qt reports a removed screen before the
    // remaining ones have their new geometry.
    auto later = [] { QTimer::singleShot(200, qApp, keepAllOnScreens); };
    auto watchScreen = [later](QScreen *screen) { QObject::connect(screen, &QScreen::geometryChanged, qApp, later); };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [later, watchScreen](QScreen *screen) {
        watchScreen(screen);
        later();
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, later);
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp, later);
}
