#pragma once

#include <QPoint>

#include <memory>

class QWidget;

namespace platform {

// Moves one top-level window that follows the mouse (the pointer picture)
// many times a second, with the least the window system needs for it. On
// X11 that is one request carrying the new corner: the toolkit's own move
// also rewrites the window's size hints, and for the server's report of the
// new place it asks the server twice more where the window stands and what
// frames it, each a round trip. Those reports of our own moves are therefore
// kept from the toolkit, whose idea of the window's place stays where it last
// placed the window itself: the owner moves the window only through this
// (resizing it through the toolkit is fine), and asks the window system, not
// the toolkit, where it stands.
class QuickWindowMove {
public:
    explicit QuickWindowMove(QWidget *window);
    ~QuickWindowMove();
    QuickWindowMove(const QuickWindowMove &) = delete;
    QuickWindowMove &operator=(const QuickWindowMove &) = delete;

    // Puts the window's top-left corner at `topLeft` (desktop coordinates).
    void moveTo(const QPoint &topLeft);

private:
    struct Native;
    QWidget *window_;
    std::unique_ptr<Native> native_;
};

} // namespace platform
