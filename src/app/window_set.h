#pragma once

#include "annotation/annotation_session.h"
#include "shell/class_list.h"

#include <array>
#include <memory>
#include <vector>

class AnnotationOverlayWindow;
class BlankScreenWindow;
class CountdownWindow;
class DrawingPaletteWindow;
class ExitConfirmationWindow;
class FeedbackWindow;
class GroupCompetition;
class GroupSpriteWindow;
class MagnifierWindow;
class PodiumWindow;
class PointerWindow;
class RollCallWindow;
class SettingsDialog;
class SpotlightWindow;
class TextReaderWindow;
class ToolbarWindow;
class WhiteboardWindow;

// Podium's windows, from start-up to exit, and every connection between
// them: a window knows another only through what it is handed here.
//
// The windows the first screen needs are made when the set is, in a fixed
// order, each completely (constructed, then its initialize run) before the
// next. Every other window is a tool the teacher opens later: its ensure
// function makes it, the same way, on its first use, and the plain getters
// only say whether it exists. An error raised by a window's initialize is
// shown in an error box and start-up (or the use) goes on.
class WindowSet {
public:
    WindowSet();
    // Destroys the windows in reverse order of their making; no window is
    // made any more from then on (the ensure functions give null).
    ~WindowSet();
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    // Made at start.
    ToolbarWindow *toolbar() const { return toolbar_; }
    PointerWindow *pointer() const { return pointer_; }
    SettingsDialog *settingsDialog() const { return settingsDialog_; }
    // Group 1, 2 or 3's character.
    GroupSpriteWindow *groupSprite(int group) const;
    GroupCompetition *groupCompetition() const { return competition_.get(); }
    AnnotationSession &annotationSession() { return session_; }

    // Made on first use.
    AnnotationOverlayWindow *ensureOverlay();
    DrawingPaletteWindow *ensurePalette();
    MagnifierWindow *ensureMagnifier();
    WhiteboardWindow *ensureWhiteboard();
    CountdownWindow *ensureCountdown();
    FeedbackWindow *ensureFeedback();
    RollCallWindow *ensureRollCall();
    TextReaderWindow *ensureTextReader();
    SpotlightWindow *ensureSpotlight();
    BlankScreenWindow *ensureBlankScreen();
    ExitConfirmationWindow *ensureExitConfirmation();

private:
    // Makes, initializes and records one window.
    template <typename T, typename... Arguments> T *make(Arguments &&...arguments);
    // Makes the window in `window` unless it exists or the set is closing.
    template <typename T, typename... Arguments> T *ensure(T *&window, Arguments &&...arguments);

    std::vector<PodiumWindow *> made_;
    bool closing_ = false;
    AnnotationSession session_;
    // Outlives every window: the settings dialog and the roll call hold it.
    ClassList classList_;

    ToolbarWindow *toolbar_ = nullptr;
    PointerWindow *pointer_ = nullptr;
    SettingsDialog *settingsDialog_ = nullptr;
    std::array<GroupSpriteWindow *, 3> sprites_{};
    std::unique_ptr<GroupCompetition> competition_;

    AnnotationOverlayWindow *overlay_ = nullptr;
    DrawingPaletteWindow *palette_ = nullptr;
    MagnifierWindow *magnifier_ = nullptr;
    WhiteboardWindow *whiteboard_ = nullptr;
    CountdownWindow *countdown_ = nullptr;
    FeedbackWindow *feedback_ = nullptr;
    RollCallWindow *rollCall_ = nullptr;
    TextReaderWindow *textReader_ = nullptr;
    SpotlightWindow *spotlight_ = nullptr;
    BlankScreenWindow *blankScreen_ = nullptr;
    ExitConfirmationWindow *exitConfirmation_ = nullptr;
};
