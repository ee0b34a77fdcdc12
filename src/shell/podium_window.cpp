#include "shell/podium_window.h"

#include "platform/stay_on_top.h"
#include "platform/window_hints.h"
#include "shell/screens.h"
#include "shell/window_helpers.h"
#include "shell/window_roles.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QHideEvent>
#include <QIcon>
#include <QShowEvent>

namespace {
// What each window is for, as a window list, task switcher or screen reader
// should name it.
QString purposeTitle(const QString &role)
{
    static const QHash<QString, QString> titles = {
        {windowRole::kToolbar, QStringLiteral("Podium 工具栏")},
        {windowRole::kAnnotationOverlay, QStringLiteral("屏幕批注")},
        {windowRole::kPointer, QStringLiteral("教鞭")},
        {windowRole::kCountdown, QStringLiteral("倒计时")},
        {windowRole::kDrawingPalette, QStringLiteral("画笔")},
        {windowRole::kSettingsDialog, QStringLiteral("设置")},
        {windowRole::kMagnifier, QStringLiteral("放大镜")},
        {windowRole::kSpotlight, QStringLiteral("探照灯")},
        {windowRole::kTextReader, QStringLiteral("语音朗读")},
        {windowRole::kExitConfirmation, QStringLiteral("退出 Podium")},
        {windowRole::kBlankScreen, QStringLiteral("白屏")},
        {windowRole::kFeedback, QStringLiteral("表情")},
        {windowRole::kRollCall, QStringLiteral("随机抽查")},
        {windowRole::kGroupOneSprite, QStringLiteral("第一组")},
        {windowRole::kGroupTwoSprite, QStringLiteral("第二组")},
        {windowRole::kGroupThreeSprite, QStringLiteral("第三组")},
        {windowRole::kWhiteboard, QStringLiteral("白板")},
    };
    return titles.value(role, QStringLiteral("Podium"));
}
} // namespace

PodiumWindow::PodiumWindow(const QString &role, Qt::WindowFlags flags) : QWidget(nullptr, flags)
{
    setObjectName(role);
    setWindowTitle(purposeTitle(role));
    // A stable mark for window-manager rules and tests, whatever the title
    // says.
    setWindowRole(role);
    setWindowIcon(QGuiApplication::windowIcon());
    // A window with a caption (the reader, the exit window) is one the
    // teacher moves and types into: the window manager frames it. The
    // shaped, frameless ones stand outside its care.
    if ((flags & Qt::WindowStaysOnTopHint) && !(flags & Qt::FramelessWindowHint))
        platform::keepAboveFramed(this);
    else if (flags & Qt::WindowStaysOnTopHint)
        platform::keepOnTop(this);
    else
        // The window manager's windows of Podium (the drawing surfaces, the
        // feedback picture) are parts of it, not tasks of their own.
        platform::keepOutOfTaskbar(this);
    watchScreenChanges();
}

void PodiumWindow::showOrRaise()
{
    if (isVisible()) {
        raise();
        return;
    }
    show();
}

void PodiumWindow::showModal()
{
    if (isVisible()) {
        raise();
        return;
    }
    // Modality can change only while the window is hidden; it is given back
    // afterwards so that a plain showOrRaise() of the same window is not modal.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &PodiumWindow::hidden, &loop, &QEventLoop::quit);
    show();
    // A terminate request closes the modal window and so ends the loop.
    if (isVisible() && !terminationRequested())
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
        onShow();
}
