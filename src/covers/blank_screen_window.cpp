#include "covers/blank_screen_window.h"

#include "shell/screen_rules.h"
#include "shell/screens.h"
#include "shell/window_set.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

Tpmd_frm::Tpmd_frm() : PodiumWindow(QStringLiteral("pmd_frm"), kOnTopToolFlags)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::BlankCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void Tpmd_frm::FormShow()
{
    // The screen the toolbar stands on, from its top-left corner, with a
    // margin of 100 pixels beyond its right and bottom edges.
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    setGeometry(coverArea(ToolbarScreenRect(), screens, 100));
    raise();
    activateWindow();
}

void Tpmd_frm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
}

void Tpmd_frm::mousePressEvent(QMouseEvent *)
{
    close();
}

void Tpmd_frm::keyPressEvent(QKeyEvent *event)
{
    // No key ends the blank screen, Escape included.
    event->accept();
}

void Tpmd_frm::FormClose()
{
    if (Main_Frm.window())
        Main_Frm.window()->Show();
}

void Tpmd_frm::closeEvent(QCloseEvent *event)
{
    FormClose();
    PodiumWindow::closeEvent(event);
}
