/*
 * Turns each click reported by the toolbar into work on the windows of the set. A click arrives
 * through the buttonClicked signal at run, which hands it to one private method per button. Those
 * methods get most tools through the set's ensure calls, which create a window on its first use
 * and return null once the set is closing, so their results are checked before use. Pointer,
 * palette and whiteboard commands also share the doodleActive flag of the annotation session, and
 * the class mode decides what the two feedback buttons do.
 */
#include "app/toolbar_commands.h"

#include "activities/countdown_window.h"
#include "activities/feedback_window.h"
#include "activities/group_competition.h"
#include "activities/roll_call_window.h"
#include "activities/text_reader_window.h"
#include "annotation/annotation_overlay_window.h"
#include "annotation/annotation_session.h"
#include "annotation/drawing_palette_window.h"
#include "annotation/whiteboard_window.h"
#include "app/exit_confirmation_window.h"
#include "app/launchers.h"
#include "app/toolbar_window.h"
#include "app/window_set.h"
#include "covers/blank_screen_window.h"
#include "covers/spotlight_window.h"
#include "platform/stay_on_top.h"
#include "pointer/pointer_choice.h"
#include "pointer/pointer_window.h"
#include "settings/settings_dialog.h"
#include "shell/app_paths.h"
#include "shell/screens.h"
#include "shell/settings_file.h"
#include "shell/trace.h"
#include "shell/window_helpers.h"

#include <QFileDialog>

// The toolbar is the QObject parent, so this object goes at the latest when the set deletes the
// toolbar. Both the toolbar and the settings dialog must already exist here, as they are connected
// to without a check.
ToolbarCommands::ToolbarCommands(WindowSet &windows) : QObject(windows.toolbar()), windows_(windows)
{
    // "fzjs" is the fallback handed to the reader. Later changes come through the dialog's signal,
    // and the file is not read again for the mode.
    classMode_ = classModeOf(SettingsFile(settingsFilePath())
                                 .readString(QStringLiteral("moshi"), QStringLiteral("ms"), QStringLiteral("fzjs")));
    connect(windows.toolbar(), &ToolbarWindow::buttonClicked, this, &ToolbarCommands::run);
    connect(windows.settingsDialog(), &SettingsDialog::classModeChanged, this, &ToolbarCommands::setClassMode);
}

// The toolbar casts its button index to ToolbarButton, so the enum order decides what runs: index
// 3 is RollCall and ends in callName. A value outside the enum does nothing.
void ToolbarCommands::run(ToolbarButton button)
{
    switch (button) {
    case ToolbarButton::Pointer:
        return togglePointer();
    case ToolbarButton::Drawing:
        return openDrawingPalette();
    case ToolbarButton::Happy:
        return giveHappyFeedback();
    case ToolbarButton::RollCall:
        return callName();
    case ToolbarButton::Countdown:
        return openCountdown();
    case ToolbarButton::Sad:
        return giveSadFeedback();
    case ToolbarButton::Whiteboard:
        return toggleWhiteboard();
    case ToolbarButton::Reader:
        return openTextReader();
    case ToolbarButton::Media:
        return openMedia();
    case ToolbarButton::BlankScreen:
        return openBlankScreen();
    case ToolbarButton::Spotlight:
        return openSpotlight();
    case ToolbarButton::Settings:
        return openSettings();
    case ToolbarButton::Help:
        return openHelp();
    case ToolbarButton::Exit:
        return confirmExit();
    }
}

void ToolbarCommands::togglePointer()
{
    traceMark("toolbar: pointer button clicked");
    // Built anew on each press, so a choice saved since the last press counts without any signal.
    const SettingsValues settings{SettingsFile(settingsFilePath())};
    const QString kind = settings.readString(QStringLiteral("leixing"), QStringLiteral("lx"), QStringLiteral("ty"));
    const QString doodleStyle =
        settings.readString(QStringLiteral("tuya"), QStringLiteral("mr"), QStringLiteral("竹子"));
    const QString cursorStyle =
        settings.readString(QStringLiteral("guangbiao"), QStringLiteral("mr"), QStringLiteral("大箭头"));

    PointerWindow *pointer = windows_.pointer();
    AnnotationSession &session = windows_.annotationSession();
    // The flag is passed rather than the window's visibility, because the two can differ: toggling
    // a palette tool closes the pointer window but leaves cursorPointerActive set, so that the
    // picture can return when the palette closes.
    const PointerPress press = decidePointerPress(kind, doodleStyle, cursorStyle, pointer->cursorPointerActive);
    switch (press.action) {
    case PointerPress::Action::OpenDoodle:
        pointer->setPicture(press.picture);
        // Opening one kind of pointer clears the other's flag, here and in ShowCursorPointer, so
        // the two are not left active together.
        session.doodleActive = true;
        pointer->cursorPointerActive = false;
        if (AnnotationOverlayWindow *overlay = windows_.ensureOverlay())
            overlay->showOrRaise();
        break;
    case PointerPress::Action::CloseCursorPointer:
        pointer->cursorPointerActive = false;
        pointer->close();
        break;
    case PointerPress::Action::ShowCursorPointer:
        pointer->setPicture(press.picture);
        session.doodleActive = false;
        pointer->cursorPointerActive = true;
        pointer->showOrRaise();
        break;
    }
}

// cursorPointerActive is left alone, since the palette's closedByButton handler reads it to decide
// whether the pointer picture comes back.
void ToolbarCommands::openDrawingPalette()
{
    if (DrawingPaletteWindow *palette = windows_.ensurePalette()) {
        // Placed before it is shown, so that it does not appear at its old place first.
        moveNearCursor(palette);
        palette->showOrRaise();
    }
    windows_.annotationSession().doodleActive = false;
    windows_.toolbar()->hide();
}

// In group competition the happy and sad buttons walk the last drawn
// group's character; a press during a walk leaves that walk as it is.
// Otherwise they show a happy or a sad picture.
void ToolbarCommands::giveHappyFeedback()
{
    // Returning here also means that no feedback window is created for the competition.
    if (classMode_ == ClassMode::GroupCompetition) {
        windows_.groupCompetition()->startRewardWalk();
        return;
    }
    if (FeedbackWindow *feedback = windows_.ensureFeedback())
        feedback->showFeedback(true);
}

void ToolbarCommands::giveSadFeedback()
{
    if (classMode_ == ClassMode::GroupCompetition) {
        windows_.groupCompetition()->startPenaltyWalk();
        return;
    }
    if (FeedbackWindow *feedback = windows_.ensureFeedback())
        feedback->showFeedback(false);
}

// The first call also connects the roll call's groupCalled signal to the group competition, which
// is how the competition learns whose character the happy and sad buttons move.
void ToolbarCommands::callName()
{
    if (RollCallWindow *rollCall = windows_.ensureRollCall())
        rollCall->callName();
}

void ToolbarCommands::openSettings()
{
    // Made together with the set, so no null check is needed, unlike the tools created on first
    // use.
    windows_.settingsDialog()->showOrRaise();
}

void ToolbarCommands::openTextReader()
{
    if (TextReaderWindow *reader = windows_.ensureTextReader())
        reader->showModal();
}

void ToolbarCommands::toggleWhiteboard()
{
    AnnotationSession &session = windows_.annotationSession();
    // Cleared whether the press opens or closes the board.
    session.doodleActive = false;
    WhiteboardWindow *board = windows_.ensureWhiteboard();
    if (!board)
        return;
    // A board that is merely covered by other windows still counts as visible, so the press hides
    // it instead of raising it.
    if (board->isVisible())
        board->hide();
    else
        board->showOrRaise();
}

void ToolbarCommands::openMedia()
{
    // Any file at all: no filter, one file.
    ToolbarWindow *toolbar = windows_.toolbar();
    QFileDialog dialog(toolbar);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!platform::keptOnTopWindowsHaveFrames()) {
        // Where the toolbar stands outside the window manager, a dialog the
        // window manager places would open under it (the toolbar would cover
        // its buttons): Podium's own dialog stands on top too, in the middle
        // of the toolbar's screen, framed and movable where a window manager
        // frames the windows kept above.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (platform::framedWindowsHaveFrames())
            platform::keepAboveFramed(&dialog);
        else
            platform::keepOnTop(&dialog);
        // The size must be settled before the move, which centres by it. On a 1920x1080 screen at
        // 0,0 a 600x400 dialog goes to 959 - 299 = 660 and 539 - 199 = 340.
        dialog.adjustSize();
        dialog.move(toolbarScreenRect().center() - dialog.rect().center());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openExternalMedia(dialog.selectedFiles().constFirst());
}

void ToolbarCommands::openHelp()
{
    openHelpDocument();
}

void ToolbarCommands::confirmExit()
{
    // Returns when the teacher cancels; "退    出" ends the program from
    // inside.
    if (ExitConfirmationWindow *exit = windows_.ensureExitConfirmation())
        exit->showModal();
}

void ToolbarCommands::openCountdown()
{
    if (CountdownWindow *countdown = windows_.ensureCountdown())
        countdown->showOrRaise();
}

void ToolbarCommands::openBlankScreen()
{
    // Hidden before the cover is created or shown, so the toolbar is already gone when the cover
    // comes up.
    windows_.toolbar()->hide();
    if (BlankScreenWindow *blank = windows_.ensureBlankScreen())
        blank->showOrRaise();
}

void ToolbarCommands::openSpotlight()
{
    windows_.toolbar()->hide();
    // Every opening starts from the same bands, whatever was used before.
    if (SpotlightWindow *spotlight = windows_.ensureSpotlight()) {
        // Done before showing, so that bands from an earlier use do not appear first.
        spotlight->resetBands();
        spotlight->showOrRaise();
    }
}
