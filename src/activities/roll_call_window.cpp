#include "activities/roll_call_window.h"

#include "platform/speech_voice.h"
#include "shell/name_list_source.h"
#include "shell/screens.h"
#include "shell/ui_language.h"
#include "shell/window_helpers.h"
#include "shell/window_roles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

RollCallWindow::RollCallWindow(NameListSource *names)
    : PodiumWindow(windowRole::kRollCall, kOnTopToolFlags), draw_(uiLanguage() == UiLanguage::English), names_(names)
{
    // The native window needs its alpha channel from the start: it is kept
    // from one roll call to the next.
    setAttribute(Qt::WA_TranslucentBackground);
    hideTimer = new QTimer(this);
    hideTimer->setInterval(5000);
    hideTimer->setSingleShot(true);
    connect(hideTimer, &QTimer::timeout, this, &RollCallWindow::hideName);
}

void RollCallWindow::callName()
{
    if (isVisible()) {
        showOrRaise();
        return;
    }
    // A window shown and hidden at once still asks for the keyboard once it
    // is mapped, after it went: the X server refuses that. So a list without
    // names keeps the window hidden from the start.
    const QStringList lines = names_ ? names_->currentNameListLines() : QStringList();
    const std::array<QList<int>, 3> groups = RollCallDraw::groupLines(lines, uiLanguage() == UiLanguage::English);
    if (std::all_of(groups.begin(), groups.end(), [](const QList<int> &names) { return names.isEmpty(); }))
        return;
    showOrRaise();
}

// Hidden, not closed: closing a top-level window would give up its native
// window, which the next roll call reuses.
void RollCallWindow::hideName()
{
    hide();
}

void RollCallWindow::onShow()
{
    raise();
    // Over the screen the teacher works on: the one the toolbar stands on.
    const QScreen *screen = toolbarScreen();
    const QRect workArea = screen->availableGeometry();

    const QStringList lines = names_ ? names_->currentNameListLines() : QStringList();
    const std::optional<RollCallDraw::Call> call = draw_.next(lines);
    if (!call) {
        // A list without names: no roll call at all.
        showNothing();
        QTimer::singleShot(0, this, &QWidget::hide);
        return;
    }
    emit groupCalled(call->group);
    const QString name = lines.at(call->line);

    move(workArea.topLeft());
    const QImage picture = renderRollCallName(name, workArea.size(), rollCallNamePosition(screen->size()));
    applyAlphaSkin(this, picture);
    if (name.isEmpty())
        showNothing(); // a blank line was drawn: it stands for its 5 seconds, unseen

    if (!voice_)
        voice_ = new platform::SpeechVoice(this);
    voice_->speak(name);

    // Each roll call stands for the full five seconds.
    hideTimer->start();
}

void RollCallWindow::showNothing()
{
    // An empty mask would mean no mask: the whole window would take the
    // clicks. A shape lying outside the window leaves nothing of it.
    setMask(QRegion(-1, -1, 1, 1));
}
