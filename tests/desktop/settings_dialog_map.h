#pragma once

#include "desktop_session.h"
#include "shell/window_roles.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// The settings dialog's controls, given in the dialog's own coordinates, and
// where it opens from the toolbar's settings button, so that tests name a
// control instead of repeating where it is.
namespace desktop::settingsDialog {

// The size its background picture gives it.
inline constexpr QSize kSize{350, 290};
// Where it opens from the toolbar's settings button: to the right of the
// cursor and 20 above it, pulled back inside the 1920 x 1080 screen, 20 above
// its bottom edge.
inline constexpr QPoint kOpensAt{1920 - 350, 1080 - 290 - 20};

// The close button, which saves.
inline constexpr QPoint kCloseButton{317 + 9, 24 + 10};
// The two pointer kinds: the doodle pen and the picture that replaces the
// cursor.
inline constexpr QPoint kDoodleButton{36 + 8, 77 + 10};
inline constexpr QPoint kCursorButton{30 + 8, 186 + 10};
// The pen colour panel, which opens the colour chooser.
inline constexpr QPoint kPenColorPanel{28 + 38 + 32, 101 + 3 + 8};
inline constexpr QPoint kGroupCompetitionBox{190 + 7, 249 + 8};
// The language box in the title band: 中文 first, then English.
inline constexpr QPoint kLanguageBox{226 + 42, 21 + 11};
// Inside the class list's editor.
inline constexpr QPoint kNameListEdit{176 + 8 + 60, 60 + 17 + 140};
// The band along the top: background only, the dialog's drag handle.
inline constexpr QPoint kTitleBand{200, 15};
// Corners its picture cuts away: what lies below shows there and takes the
// clicks.
inline constexpr QPoint kCutTopLeft{1, 1};
inline constexpr QPoint kCutBottomLeft{1, 288};
// Places where its background picture shows, no control over it.
inline constexpr QPoint kArtPlaces[] = {kTitleBand, {100, 45}, {170, 150}, {60, 275}};

} // namespace desktop::settingsDialog

namespace desktop {

// Where the settings dialog stands, or a null rectangle while it is not
// shown.
inline QRect settingsDialogWindow()
{
    const QList<QRect> windows = visibleWindows(windowRole::kSettingsDialog);
    return windows.isEmpty() ? QRect() : windows.first();
}

} // namespace desktop
