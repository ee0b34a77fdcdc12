#pragma once

#include <QObject>

#include <memory>

namespace platform {

// Tells when the mouse moves anywhere on the desktop, without asking the
// display server where it is. Meant for a follower that stops polling while
// the mouse rests: armed, it reports the next movement of a real pointing
// device once and disarms itself. Movements that devices do not report
// (a program warping the pointer, synthetic test input) may go unnoticed,
// so a follower keeps a slow look of its own.
class PointerMotionWatch : public QObject {
    Q_OBJECT
public:
    explicit PointerMotionWatch(QObject *parent = nullptr);
    ~PointerMotionWatch() override;

    // Whether this desktop can report movements at all.
    bool available() const;
    void arm();
    void disarm();
    bool armed() const;

signals:
    void moved();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

} // namespace platform
