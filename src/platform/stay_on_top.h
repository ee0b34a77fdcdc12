#pragma once

class QWidget;

namespace platform {

// Keeps a top-level window above every other application's windows, also
// above a full-screen slide show or video that is started or activated
// later, and puts it back on top whenever another window is raised over it.
// Call it once, before the window is first shown (it may change the flags
// the native window is made with). For Podium's shaped and frameless
// windows: the window system may frame them no more (see below).
//
// The keyboard follows what the window is for: a window with
// Qt::WindowDoesNotAcceptFocus never takes it; one with
// Qt::WA_ShowWithoutActivating takes it only when clicked; any other window
// takes it when shown and when clicked, so a dialog can be typed into at
// once.
void keepOnTop(QWidget *window);

// Keeps a window the teacher works in (the text reader, the exit window,
// dialogs and message boxes) above every other application's windows, in
// the window system's care: it gets the frame and caption every window
// there has, is moved, resized and maximised by them as that window allows,
// and an on-screen keyboard can type into it. It takes the keyboard when
// shown. It stands above a full-screen slide show that is not active; while
// it is open, a press on any other Podium window (the toolbar's button for
// the tool, which a modal window blocks) brings it back to the front and
// gives it the keyboard, also after the teacher activated the slide show.
// Call it once, before the window is first shown.
void keepAboveFramed(QWidget *window);

// Whether keepOnTop() or keepAboveFramed() was called for the window.
bool keptOnTop(const QWidget *window);

// Whether the window system still frames a window given to keepOnTop() (a
// title bar with a close box, moved by the title). Where it does not, a window that
// needs a frame draws one of its own.
bool keptOnTopWindowsHaveFrames();

// Whether the window system frames the windows given to keepAboveFramed().
// Where it does not (an X display without a window manager), a window that
// needs a caption draws one of its own and is kept on top with keepOnTop().
bool framedWindowsHaveFrames();

} // namespace platform
