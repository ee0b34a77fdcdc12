#include "covers/blank_screen_window.h"

#include "shell/screen_rules.h"
#include "shell/screens.h"
#include "shell/window_roles.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

BlankScreenWindow::BlankScreenWindow(PodiumWindow *toolbar)
    : PodiumWindow(windowRole::kBlankScreen, kOnTopToolFlags), toolbar_(toolbar)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::BlankCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void BlankScreenWindow::onShow()
{
    // The screen the toolbar stands on, from its top-left corner, with a
    // margin of 100 pixels beyond its right and bottom edges.
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    setGeometry(coverArea(toolbarScreenRect(), screens, 100));
    raise();
    activateWindow();
}

void BlankScreenWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
}

void BlankScreenWindow::mousePressEvent(QMouseEvent *)
{
    close();
}

void BlankScreenWindow::keyPressEvent(QKeyEvent *event)
{
    // No key ends the blank screen, Escape included.
    event->accept();
}

void BlankScreenWindow::onClose()
{
    if (toolbar_)
        toolbar_->showOrRaise();
}

void BlankScreenWindow::closeEvent(QCloseEvent *event)
{
    onClose();
    PodiumWindow::closeEvent(event);
}
