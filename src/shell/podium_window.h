#pragma once

#include <QWidget>

// Flags of the windows that stay above every other application's windows,
// full-screen ones included (PodiumWindow hands them to the platform layer).
// Plain top-level windows rather than tool windows: on X11 a tool window is
// made transient for the application's hidden leader window, and window
// managers then keep it in the leader's (normal) layer, below whatever
// program the teacher activates.
inline constexpr Qt::WindowFlags kOnTopToolFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Base of every Podium window. Windows are created once at start and then
// only shown and hidden. showOrRaise() follows the desktop rule the tools rely on:
// a hidden window becomes visible and runs onShow(); a visible one is only
// brought to the front. initialize() runs once, right after construction,
// from the window set (so that an error in it can be reported while the
// window still exists).
class PodiumWindow : public QWidget {
    Q_OBJECT
public:
    PodiumWindow(const QString &role, Qt::WindowFlags flags);

    void showOrRaise();
    // Shows the window modally and returns when it has been hidden again:
    // meanwhile the other windows take no input. A window already up is only
    // brought to the front.
    void showModal();
    virtual void initialize() {}
    // The largest size the window takes in any of its looks (a toolbar that
    // grows when active): a window brought back onto a screen is placed so
    // that it lies on it whole in every look.
    virtual QSize largestSize() const { return size(); }

signals:
    // The window went from visible to hidden (closed, in desktop terms).
    void hidden();

protected:
    virtual void onShow() {}
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
