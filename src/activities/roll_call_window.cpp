#include "activities/roll_call_window.h"

#include "platform/speech_voice.h"
#include "pointer/settings_dialog.h"
#include "shell/screens.h"
#include "shell/shared_state.h"
#include "shell/window_helpers.h"
#include "shell/window_set.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

TDM_Frm::TDM_Frm() : PodiumWindow(QStringLiteral("DM_Frm"), kOnTopToolFlags)
{
    // The native window needs its alpha channel from the start: it is kept
    // from one roll call to the next.
    setAttribute(Qt::WA_TranslucentBackground);
    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TDM_Frm::Timer1Timer);
}

void TDM_Frm::Call()
{
    if (isVisible()) {
        Show();
        return;
    }
    // A window shown and hidden at once still asks for the keyboard once it
    // is mapped, after it went: the X server refuses that. So a list without
    // names keeps the window hidden from the start.
    const QStringList lines = jbset_frm ? jbset_frm->NameListLines() : QStringList();
    const std::array<QList<int>, 3> groups = RollCallDraw::groupLines(lines);
    if (std::all_of(groups.begin(), groups.end(), [](const QList<int> &names) { return names.isEmpty(); }))
        return;
    Show();
}

// Hidden, not closed: closing a top-level window would give up its native
// window, which the next roll call reuses.
void TDM_Frm::Timer1Timer()
{
    hide();
}

void TDM_Frm::FormShow()
{
    raise();
    // Over the screen the teacher works on: the one the toolbar stands on.
    const QScreen *screen = ToolbarScreen();
    const QRect workArea = screen->availableGeometry();

    const QStringList lines = jbset_frm ? jbset_frm->NameListLines() : QStringList();
    const std::optional<RollCallDraw::Call> call = draw_.next(lines);
    if (!call) {
        // A list without names: no roll call at all.
        showNothing();
        QTimer::singleShot(0, this, &QWidget::hide);
        return;
    }
    CurGroup = call->group;
    const QString name = lines.at(call->line);

    move(workArea.topLeft());
    const QImage picture = renderRollCallName(name, workArea.size(), rollCallNamePosition(screen->size()));
    ApplyAlphaSkin(this, picture);
    if (name.isEmpty())
        showNothing(); // a blank line was drawn: it stands for its 5 seconds, unseen

    if (!SpVoice1)
        SpVoice1 = new platform::SpeechVoice(this);
    SpVoice1->speak(name);

    // Each roll call stands for the full five seconds.
    Timer1->start();
}

void TDM_Frm::showNothing()
{
    // An empty mask would mean no mask: the whole window would take the
    // clicks. A shape lying outside the window leaves nothing of it.
    setMask(QRegion(-1, -1, 1, 1));
}
