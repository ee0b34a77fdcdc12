#pragma once

class PodiumWindow;

// Every Podium window exists once, from start-up to exit, and is reached
// through its instance variable from anywhere. The variables live down here
// with forward-declared classes so that a tool can show, hide or own another
// window through its base without including that window's header; the window
// set in the application layer creates them in their fixed order.

class ToolbarWindow;
class AnnotationOverlayWindow;
class PointerWindow;
class CountdownWindow;
class DrawingPaletteWindow;
class SettingsDialog;
class MagnifierWindow;
class SpotlightWindow;
class TextReaderWindow;
class ExitConfirmationWindow;
class BlankScreenWindow;
class FeedbackWindow;
class RollCallWindow;
class GroupSpriteWindow;
class WhiteboardWindow;

// One window's instance variable: the window as its own class (for callers
// that include its header and call its methods) and as a PodiumWindow (for
// everyone else). Assigned once, where the class is complete.
//
// A window the first screen does not need may be made on its first use
// instead: the window set leaves a maker in the variable, and the first
// access through it makes the window (its creation handler included)
// before it is handed out. Start-up then neither spends the time nor holds
// the memory of tools the teacher has not opened yet.
template <typename T> class WindowInstance {
public:
    using Maker = void (*)();

    WindowInstance &operator=(T *instance)
    {
        typed_ = instance;
        base_ = instance;
        return *this;
    }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }
    PodiumWindow *window() const
    {
        get();
        return base_;
    }
    // The maker assigns the variable; it runs at most once.
    void makeOnFirstUse(Maker maker) { maker_ = maker; }
    // Whether the window exists yet, without making it: for asking whether
    // a window is up, which one never made is not.
    bool made() const { return typed_ != nullptr; }

private:
    T *get() const
    {
        if (!typed_ && maker_) {
            const Maker maker = maker_;
            maker_ = nullptr;
            maker();
        }
        return typed_;
    }

    T *typed_ = nullptr;
    PodiumWindow *base_ = nullptr;
    mutable Maker maker_ = nullptr;
};

extern WindowInstance<ToolbarWindow> toolbarWindow;
extern WindowInstance<AnnotationOverlayWindow> annotationOverlay;
extern WindowInstance<PointerWindow> pointerWindow;
extern WindowInstance<CountdownWindow> countdownWindow;
extern WindowInstance<DrawingPaletteWindow> drawingPalette;
extern WindowInstance<SettingsDialog> settingsDialog;
extern WindowInstance<MagnifierWindow> magnifierWindow;
extern WindowInstance<SpotlightWindow> spotlightWindow;
extern WindowInstance<TextReaderWindow> textReaderWindow;
extern WindowInstance<ExitConfirmationWindow> exitConfirmation;
extern WindowInstance<BlankScreenWindow> blankScreenWindow;
extern WindowInstance<FeedbackWindow> feedbackWindow;
extern WindowInstance<RollCallWindow> rollCallWindow;
extern WindowInstance<GroupSpriteWindow> groupOneSprite;
extern WindowInstance<GroupSpriteWindow> groupTwoSprite;
extern WindowInstance<GroupSpriteWindow> groupThreeSprite;
extern WindowInstance<WhiteboardWindow> whiteboardWindow;
