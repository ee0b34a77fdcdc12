#include "app/window_creation.h"
#include "shell/window_set.h"

#include "activities/countdown_window.h"
#include "activities/feedback_window.h"
#include "activities/group_sprite_window.h"
#include "activities/roll_call_window.h"
#include "activities/text_reader_window.h"
#include "annotation/annotation_overlay_window.h"
#include "annotation/drawing_palette_window.h"
#include "annotation/magnifier_window.h"
#include "annotation/whiteboard_window.h"
#include "app/exit_confirmation_window.h"
#include "app/toolbar_window.h"
#include "covers/blank_screen_window.h"
#include "covers/spotlight_window.h"
#include "pointer/pointer_window.h"
#include "pointer/settings_dialog.h"
#include "shell/error_report.h"
#include "shell/trace.h"

#include <vector>

namespace {
std::vector<PodiumWindow *> &created()
{
    static std::vector<PodiumWindow *> windows;
    return windows;
}

template <typename T, typename... Arguments> void create(WindowInstance<T> &instance, Arguments... arguments)
{
    T *window = new T(arguments...);
    instance = window;
    created().push_back(window);
    reportErrorsOf([&] { window->initialize(); });
    traceMark(qPrintable(window->objectName()));
}

// The instance variables whose windows wait for their first use.
std::vector<void (*)()> &waiting()
{
    static std::vector<void (*)()> clearers;
    return clearers;
}

// Each window's variable keeps a maker that creates the window exactly as
// at start, on the first access through it.
template <typename T, WindowInstance<T> &instance> void createOnFirstUse()
{
    instance.makeOnFirstUse([] { create(instance); });
    waiting().push_back([] { instance.makeOnFirstUse(nullptr); });
}
} // namespace

void createWindowSet()
{
    // Made now, in the fixed order: the toolbar and what stands on the
    // screen with it (the pointer picture it owns, the three group
    // characters), and the settings dialog, which reads the class list at
    // start (the roll call draws from its editor, and a list that cannot be
    // read is reported at start). Every other window is a tool the teacher
    // opens later; it is made, complete with its creation handler, on its
    // first use.
    createOnFirstUse<AnnotationOverlayWindow, annotationOverlay>();
    createOnFirstUse<CountdownWindow, countdownWindow>();
    createOnFirstUse<DrawingPaletteWindow, drawingPalette>();
    createOnFirstUse<MagnifierWindow, magnifierWindow>();
    createOnFirstUse<SpotlightWindow, spotlightWindow>();
    createOnFirstUse<TextReaderWindow, textReaderWindow>();
    createOnFirstUse<ExitConfirmationWindow, exitConfirmation>();
    createOnFirstUse<BlankScreenWindow, blankScreenWindow>();
    createOnFirstUse<FeedbackWindow, feedbackWindow>();
    createOnFirstUse<RollCallWindow, rollCallWindow>();
    createOnFirstUse<WhiteboardWindow, whiteboardWindow>();

    create(toolbarWindow);
    create(pointerWindow);
    create(settingsDialog);
    create(groupOneSprite, 1);
    create(groupTwoSprite, 2);
    create(groupThreeSprite, 3);
}

void destroyWindowSet()
{
    // Nothing is made any more while the windows go.
    for (const auto clear : waiting())
        clear();
    waiting().clear();
    auto &windows = created();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        delete *it;
    windows.clear();
}
