#include "shell/podium_window.h"

#include "platform/stay_on_top.h"
#include "platform/window_hints.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QHideEvent>
#include <QIcon>
#include <QShowEvent>

namespace {
// What each window is for, as a window list, task switcher or screen reader
// should name it.
QString purposeTitle(const QString &instanceName)
{
    static const QHash<QString, QString> titles = {
        {QStringLiteral("Main_Frm"), QStringLiteral("Podium 工具栏")},
        {QStringLiteral("Draw_Frm"), QStringLiteral("屏幕批注")},
        {QStringLiteral("JB_Frm"), QStringLiteral("教鞭")},
        {QStringLiteral("dj_Frm"), QStringLiteral("倒计时")},
        {QStringLiteral("ht_frm"), QStringLiteral("画笔")},
        {QStringLiteral("jbset_frm"), QStringLiteral("设置")},
        {QStringLiteral("fd_frm"), QStringLiteral("放大镜")},
        {QStringLiteral("tzd_frm"), QStringLiteral("探照灯")},
        {QStringLiteral("Read_Frm"), QStringLiteral("语音朗读")},
        {QStringLiteral("Form3"), QStringLiteral("退出 Podium")},
        {QStringLiteral("pmd_frm"), QStringLiteral("白屏")},
        {QStringLiteral("good_frm"), QStringLiteral("表情")},
        {QStringLiteral("DM_Frm"), QStringLiteral("随机抽查")},
        {QStringLiteral("sp_frm"), QStringLiteral("第一组")},
        {QStringLiteral("sp2_frm"), QStringLiteral("第二组")},
        {QStringLiteral("sp3_frm"), QStringLiteral("第三组")},
        {QStringLiteral("bb_frm"), QStringLiteral("白板")},
    };
    return titles.value(instanceName, QStringLiteral("Podium"));
}
} // namespace

PodiumWindow::PodiumWindow(const QString &instanceName, Qt::WindowFlags flags) : QWidget(nullptr, flags)
{
    setObjectName(instanceName);
    setWindowTitle(purposeTitle(instanceName));
    // A stable mark for window-manager rules and tests, whatever the title
    // says.
    setWindowRole(instanceName);
    setWindowIcon(QGuiApplication::windowIcon());
    if (flags & Qt::WindowStaysOnTopHint)
        platform::keepOnTop(this);
    else
        // The window manager's windows of Podium (the drawing surfaces, the
        // feedback picture) are parts of it, not tasks of their own.
        platform::keepOutOfTaskbar(this);
    WatchScreenChanges();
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

bool PodiumWindow::event(QEvent *event)
{
    // Qt hands a window's shape to the display in the screen's pixels once,
    // when it is set: on a screen of another density (a projector at 100 %
    // beside a laptop at 200 %) it would cover a half or a quarter of the
    // art, and clicks on the rest would fall through. Set again, it is
    // converted for the new screen.
    if (event->type() == QEvent::ScreenChangeInternal && !mask().isEmpty()) {
        const QRegion shape = mask();
        clearMask();
        setMask(shape);
    }
    return QWidget::event(event);
}

void PodiumWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}
