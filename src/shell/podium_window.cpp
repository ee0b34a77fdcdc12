#include "shell/podium_window.h"

#include "shell/window_helpers.h"

#include <QEventLoop>
#include <QHideEvent>
#include <QShowEvent>

PodiumWindow::PodiumWindow(const QString &instanceName, Qt::WindowFlags flags) : QWidget(nullptr, flags)
{
    setObjectName(instanceName);
    // The window title is the instance name, so tests and window-manager
    // rules can find each window.
    setWindowTitle(instanceName);
}

void PodiumWindow::Show()
{
    if (isVisible()) {
        raise();
        return;
    }
    show();
}

void PodiumWindow::ShowModal()
{
    if (isVisible()) {
        raise();
        return;
    }
    // Modality can change only while the window is hidden; it is given back
    // afterwards so that a plain Show() of the same window is not modal.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &PodiumWindow::hidden, &loop, &QEventLoop::quit);
    show();
    // A terminate request closes the modal window and so ends the loop.
    if (isVisible() && !TerminateRequested())
        loop.exec();
    if (!isVisible())
        setWindowModality(Qt::NonModal);
}

void PodiumWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        emit hidden();
}

void PodiumWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}
