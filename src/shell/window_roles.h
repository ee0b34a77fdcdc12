#pragma once

// The mark each Podium window carries as its X11 window role (and its
// object name): stable whatever the title says, for window-manager rules and
// for the desktop tests, which find the windows by it. The program and the
// tests share these constants so that a mark is spelt in one place.
namespace windowRole {
inline constexpr char kToolbar[] = "toolbar";
inline constexpr char kAnnotationOverlay[] = "annotation-overlay";
inline constexpr char kDrawingPalette[] = "drawing-palette";
inline constexpr char kPointer[] = "pointer";
inline constexpr char kCountdown[] = "countdown";
inline constexpr char kSettingsDialog[] = "settings-dialog";
inline constexpr char kMagnifier[] = "magnifier";
inline constexpr char kSpotlight[] = "spotlight";
inline constexpr char kTextReader[] = "text-reader";
inline constexpr char kExitConfirmation[] = "exit-confirmation";
inline constexpr char kBlankScreen[] = "blank-screen";
inline constexpr char kFeedback[] = "feedback";
inline constexpr char kRollCall[] = "roll-call";
inline constexpr char kGroupOneSprite[] = "group-1-sprite";
inline constexpr char kGroupTwoSprite[] = "group-2-sprite";
inline constexpr char kGroupThreeSprite[] = "group-3-sprite";
inline constexpr char kWhiteboard[] = "whiteboard";
} // namespace windowRole
