#pragma once

#include <QString>

// What the teacher has chosen for drawing over the screen, shared by the
// overlay, the palette and the magnifier instead of read from each other.
// One lives for the whole run; the application hands it to each of them.
class AnnotationSession {
public:
    // The palette button chosen last, by its object name (pen_pbtn ...
    // fd_pbtn, which also names its art), or "no". It is kept as the name
    // rather than a tool because it also holds the magnifier, which is no
    // drawing tool, and an unselection, which the overlay's own check of the
    // names it draws with tells apart.
    QString selectedToolButton;
    // The doodle pen is the pointer: the overlay draws with it rather than
    // with a palette tool.
    bool doodleActive = false;
    // The next closing of the magnifier goes back to the toolbar rather than
    // to the palette. The toolbar's whiteboard button sets it; only the
    // magnifier's closing clears it.
    bool returnToToolbar = false;
};
