#pragma once

class QWidget;

namespace platform {

// Makes `owner` the owner of the top-level `window`, so the window manager
// keeps `window` above it; a null owner hands the window back to the desktop.
void setOwnerWindow(QWidget *window, QWidget *owner);

// The owner last given to `window`, or null for the desktop.
QWidget *ownerWindow(const QWidget *window);

} // namespace platform
