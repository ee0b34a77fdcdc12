#include "app/window_set.h"

#include "activities/countdown_window.h"
#include "activities/feedback_window.h"
#include "activities/group_competition.h"
#include "activities/group_sprite_window.h"
#include "activities/roll_call_window.h"
#include "activities/text_reader_window.h"
#include "annotation/annotation_overlay_window.h"
#include "annotation/drawing_palette_window.h"
#include "annotation/magnifier_window.h"
#include "annotation/whiteboard_window.h"
#include "app/exit_confirmation_window.h"
#include "app/pointer_above_all.h"
#include "app/toolbar_window.h"
#include "covers/blank_screen_window.h"
#include "covers/spotlight_window.h"
#include "pointer/pointer_window.h"
#include "settings/settings_dialog.h"
#include "shell/app_paths.h"
#include "shell/error_report.h"
#include "shell/neighbor_windows.h"
#include "shell/screens.h"
#include "shell/trace.h"
#include "shell/window_helpers.h"

#include <stdexcept>

namespace {

template <typename T> T *initialized(T *window, std::vector<PodiumWindow *> &made)
{
    made.push_back(window);
    reportErrorsOf([&] { window->initialize(); });
    traceMark(qPrintable(window->objectName()));
    return window;
}

} // namespace

template <typename T, typename... Arguments> T *WindowSet::make(Arguments &&...arguments)
{
    return initialized(new T(std::forward<Arguments>(arguments)...), made_);
}

template <typename T, typename... Arguments> T *WindowSet::ensure(T *&window, Arguments &&...arguments)
{
    if (!window && !closing_)
        window = make<T>(std::forward<Arguments>(arguments)...);
    return window;
}

WindowSet::WindowSet() : classList_(nameListFilePath())
{
    // Made now, in the fixed order: the toolbar and what stands on the
    // screen with it (the pointer picture it owns, the three group
    // characters), and the settings dialog, which costs little until it is
    // first shown. The class list is read from then on (the roll call draws
    // from it, and a list that cannot be read is reported at start).
    auto *toolbar = new ToolbarWindow;
    // Every tool's screen is the toolbar's, from the moment it exists.
    setToolbarForScreens(toolbar);
    toolbar_ = initialized(toolbar, made_);
    pointer_ = make<PointerWindow>(toolbar_);
    new PointerAboveAll(pointer_);

    QObject::connect(toolbar_, &ToolbarWindow::shown, toolbar_, [this] {
        setWindowOwner(pointer_, toolbar_);
        // The group 1 character comes up with the toolbar, or to the front.
        if (sprites_[0])
            sprites_[0]->showOrRaise();
    });

    settingsDialog_ = make<SettingsDialog>(classList_, NeighborWindows{toolbar_, pointer_});
    QObject::connect(settingsDialog_, &SettingsDialog::doodleChosen, pointer_, [this] {
        if (!pointer_->cursorPointerActive)
            return;
        // The kind was switched to doodle while the cursor picture was up:
        // the picture goes, and the doodle pen is the pointer now.
        pointer_->cursorPointerActive = false;
        session_.doodleActive = true;
        pointer_->hide();
    });

    QObject::connect(&classList_, &ClassList::loadFailed, &classList_, [](const QString &problem) {
        reportErrorsOf([&] { throw std::runtime_error(problem.toStdString()); });
    });
    classList_.startLoad();

    for (int group = 1; group <= 3; ++group)
        sprites_[group - 1] = make<GroupSpriteWindow>(group, pointer_);
    competition_ = std::make_unique<GroupCompetition>(sprites_);
}

WindowSet::~WindowSet()
{
    closing_ = true;
    competition_.reset();
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        if (*it == toolbar_)
            setToolbarForScreens(nullptr);
        delete *it;
    }
    made_.clear();
}

GroupSpriteWindow *WindowSet::groupSprite(int group) const
{
    return group >= 1 && group <= 3 ? sprites_[group - 1] : nullptr;
}

AnnotationOverlayWindow *WindowSet::ensureOverlay()
{
    if (overlay_ || closing_)
        return overlay_;
    overlay_ = make<AnnotationOverlayWindow>(session_, NeighborWindows{toolbar_, pointer_});
    overlay_->setPalette(palette_);
    // The overlay covers the screen, so it sees every move of the mouse
    // there: the doodle pointer need not ask the display server for them.
    QObject::connect(overlay_, &AnnotationOverlayWindow::doodleMouseMoved, pointer_, &PointerWindow::followMouse);
    return overlay_;
}

DrawingPaletteWindow *WindowSet::ensurePalette()
{
    if (palette_ || closing_)
        return palette_;
    AnnotationOverlayWindow *overlay = ensureOverlay();
    palette_ = make<DrawingPaletteWindow>(session_, overlay, NeighborWindows{toolbar_, pointer_});
    if (overlay) {
        overlay->setPalette(palette_);
        QObject::connect(overlay, &AnnotationOverlayWindow::closedWithTool, palette_,
                         &DrawingPaletteWindow::unselectToolButton);
    }
    QObject::connect(palette_, &DrawingPaletteWindow::toolToggled, pointer_, [this] {
        if (pointer_->cursorPointerActive) {
            // The big pointer picture would cover the drawing; it comes
            // back when the palette closes.
            pointer_->close();
            session_.doodleActive = false;
        }
    });
    QObject::connect(palette_, &DrawingPaletteWindow::closedByButton, pointer_, [this] {
        if (pointer_->cursorPointerActive)
            pointer_->showOrRaise();
    });
    QObject::connect(palette_, &DrawingPaletteWindow::magnifierWanted, palette_, [this] {
        if (MagnifierWindow *magnifier = ensureMagnifier())
            magnifier->open();
    });
    return palette_;
}

MagnifierWindow *WindowSet::ensureMagnifier()
{
    if (magnifier_ || closing_)
        return magnifier_;
    // Opened from the palette only, which it gives back when it closes.
    return ensure(magnifier_, session_, ensurePalette(), toolbar_);
}

WhiteboardWindow *WindowSet::ensureWhiteboard()
{
    return ensure(whiteboard_);
}

CountdownWindow *WindowSet::ensureCountdown()
{
    return ensure(countdown_, pointer_);
}

FeedbackWindow *WindowSet::ensureFeedback()
{
    return ensure(feedback_);
}

RollCallWindow *WindowSet::ensureRollCall()
{
    if (rollCall_ || closing_)
        return rollCall_;
    rollCall_ = make<RollCallWindow>(&classList_);
    QObject::connect(rollCall_, &RollCallWindow::groupCalled, rollCall_,
                     [this](int group) { competition_->setCalledGroup(group); });
    return rollCall_;
}

TextReaderWindow *WindowSet::ensureTextReader()
{
    return ensure(textReader_);
}

SpotlightWindow *WindowSet::ensureSpotlight()
{
    return ensure(spotlight_, toolbar_);
}

BlankScreenWindow *WindowSet::ensureBlankScreen()
{
    return ensure(blankScreen_, toolbar_);
}

ExitConfirmationWindow *WindowSet::ensureExitConfirmation()
{
    return ensure(exitConfirmation_);
}
