#pragma once

#include <QRect>

// The whiteboard's measures, kept apart from its window.

// The settings bar along the bottom of the window.
inline constexpr int kSettingsBarHeight = 30;
// Tool bar buttons (their icons are 19 x 18).
inline constexpr int kBoardButtonWidth = 26;
inline constexpr int kBoardButtonHeight = 25;

// The left edge of tool bar button `slot` inside the tool bar: slots 0..2
// are the placement buttons, then a 19-pixel separator, then the eight tool
// buttons from slot 3.
int boardButtonLeft(int slot);

// The docked window, frame included: the full width of the work area, half
// the screen's height (truncated), against the top or the bottom of the
// work area.
QRect dockedFrameRect(const QRect &workArea, int screenHeight, bool top);
