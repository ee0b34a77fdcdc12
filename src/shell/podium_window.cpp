#include "shell/podium_window.h"

#include "platform/stay_on_top.h"
#include "platform/window_hints.h"
#include "shell/screens.h"
#include "shell/text_fit.h"
#include "shell/trace.h"
#include "shell/window_helpers.h"
#include "shell/window_roles.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QHideEvent>
#include <QIcon>
#include <QShowEvent>
#include <QTimer>

namespace {
// What each window is for, as a window list, task switcher or screen reader
// should name it.
QString purposeTitle(const QString &role)
{
    static const QHash<QString, const char *> titles = {
        {windowRole::kToolbar, QT_TRANSLATE_NOOP("PodiumWindow", "Podium 工具栏")},
        {windowRole::kAnnotationOverlay, QT_TRANSLATE_NOOP("PodiumWindow", "屏幕批注")},
        {windowRole::kPointer, QT_TRANSLATE_NOOP("PodiumWindow", "教鞭")},
        {windowRole::kCountdown, QT_TRANSLATE_NOOP("PodiumWindow", "倒计时")},
        {windowRole::kDrawingPalette, QT_TRANSLATE_NOOP("PodiumWindow", "画笔")},
        {windowRole::kSettingsDialog, QT_TRANSLATE_NOOP("PodiumWindow", "设置")},
        {windowRole::kMagnifier, QT_TRANSLATE_NOOP("PodiumWindow", "放大镜")},
        {windowRole::kSpotlight, QT_TRANSLATE_NOOP("PodiumWindow", "探照灯")},
        {windowRole::kTextReader, QT_TRANSLATE_NOOP("PodiumWindow", "语音朗读")},
        {windowRole::kExitConfirmation, QT_TRANSLATE_NOOP("PodiumWindow", "退出 Podium")},
        {windowRole::kBlankScreen, QT_TRANSLATE_NOOP("PodiumWindow", "白屏")},
        {windowRole::kFeedback, QT_TRANSLATE_NOOP("PodiumWindow", "表情")},
        {windowRole::kRollCall, QT_TRANSLATE_NOOP("PodiumWindow", "随机抽查")},
        {windowRole::kGroupOneSprite, QT_TRANSLATE_NOOP("PodiumWindow", "第一组")},
        {windowRole::kGroupTwoSprite, QT_TRANSLATE_NOOP("PodiumWindow", "第二组")},
        {windowRole::kGroupThreeSprite, QT_TRANSLATE_NOOP("PodiumWindow", "第三组")},
        {windowRole::kWhiteboard, QT_TRANSLATE_NOOP("PodiumWindow", "白板")},
    };
    const char *title = titles.value(role);
    return title ? PodiumWindow::tr(title) : QStringLiteral("Podium");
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
    if (event->spontaneous())
        return;
    onShow();
    if (traceEnabled()) {
        // Once the window's texts are laid out as the teacher sees them: a
        // text cut short is a translation too long for its place.
        QTimer::singleShot(0, this, [this] {
            for (const QString &cut : cutTexts(this))
                traceMark(qPrintable(QStringLiteral("text cut: %1 %2").arg(objectName(), cut)));
            traceMark(qPrintable(QStringLiteral("texts shown: %1").arg(objectName())));
        });
    }
}
