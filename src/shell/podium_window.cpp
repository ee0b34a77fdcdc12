#include "shell/podium_window.h"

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

void PodiumWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}
