#include "shell/window_helpers.h"

#include "platform/alpha_window.h"
#include "platform/shell_launch.h"
#include "platform/window_owner.h"
#include "shell/screens.h"
#include "shell/window_placement.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
bool terminateRequested = false;
}

void applyAlphaSkin(QWidget *window, const QImage &picture)
{
    platform::setAlphaPicture(window, picture);
}

void moveNearCursor(QWidget *window)
{
    // On the toolbar's screen, in that screen's own coordinates.
    const QRect screen = toolbarScreenRect();
    const QPoint origin = screen.topLeft();
    window->move(origin +
                 placeNearCursor(window->geometry().translated(-origin), QCursor::pos() - origin, screen.size()));
}

bool runAndWait(const QString &file, const QStringList &arguments)
{
    return platform::startFileAndWait(file, arguments, [] { return terminationRequested(); });
}

void setWindowOwner(QWidget *window, QWidget *owner)
{
    platform::setOwnerWindow(window, owner);
}

void requestTerminate()
{
    terminateRequested = true;
    // Closing every modal window first lets a modal loop that is running
    // return before the main loop ends.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    // Not quit(): that asks every window to close first and gives up when
    // one keeps itself open (the palette turns a close into its own way
    // back to the toolbar), so the request would be lost.
    QCoreApplication::exit(0);
}

bool terminationRequested()
{
    return terminateRequested;
}

bool isCloseKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier);
}

void takeKeyboard(QWidget *window)
{
    if (QWindow *handle = window ? window->windowHandle() : nullptr)
        handle->requestActivate();
}
