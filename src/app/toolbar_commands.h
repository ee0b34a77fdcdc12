#pragma once

#include "shell/settings_choices.h"

#include <QObject>

enum class ToolbarButton;
class WindowSet;

// What each toolbar button does: opens, closes or speaks to the windows of
// the set. The toolbar only reports which button was clicked.
class ToolbarCommands : public QObject {
    Q_OBJECT
public:
    // Hears the set's toolbar, and the settings dialog for the class mode,
    // which is read from the settings file here at start.
    explicit ToolbarCommands(WindowSet &windows);

    void run(ToolbarButton button);
    void setClassMode(ClassMode mode) { classMode_ = mode; }

private:
    void togglePointer();
    void openDrawingPalette();
    void giveHappyFeedback();
    void callName();
    void openCountdown();
    void giveSadFeedback();
    void toggleWhiteboard();
    void openTextReader();
    void openMedia();
    void openBlankScreen();
    void openSpotlight();
    void openSettings();
    void openHelp();
    void confirmExit();

    WindowSet &windows_;
    ClassMode classMode_ = ClassMode::Individual;
};
