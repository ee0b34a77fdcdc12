#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRegion>

#include <functional>

class QTimer;

// When a stroke's next frame may be painted. Time is cut into frames of the
// display: the first change of a frame is painted at once, later ones of the
// same frame wait for the start of the next.
class FrameSchedule {
public:
    // Milliseconds to wait at `now` (on any steady clock) before painting,
    // with frames `frameMs` long.
    qint64 waitBeforePainting(qint64 now, qint64 frameMs) const
    {
        return now / frameMs == lastFrame_ ? (now / frameMs + 1) * frameMs - now : 0;
    }
    // A frame was painted at `now`.
    void painted(qint64 now, qint64 frameMs) { lastFrame_ = now / frameMs; }

private:
    qint64 lastFrame_ = -1; // the frame last painted in
};

// Paints a stroke at most once per frame of the display. A mouse reports
// more moves than the display shows frames, and each painting is a copy to
// the display server and a recomposition of the screen; the areas the moves
// of one frame changed are painted together. Outside a stroke every change
// is handed on at once.
class StrokeFramePacer : public QObject {
    Q_OBJECT
public:
    struct Target {
        // One frame of the display the drawing stands on, in milliseconds.
        std::function<int()> frameMs;
        // Whether the drawing is on the screen; a hidden one paints nothing.
        std::function<bool()> shown;
        // Paints the area now (a frame) and hands it to the display.
        std::function<void(const QRegion &)> paintNow;
        // Asks for the area to be painted when the toolkit next paints
        // (outside a stroke).
        std::function<void(const QRegion &)> paintLater;
    };

    StrokeFramePacer(Target target, QObject *parent = nullptr);
    ~StrokeFramePacer() override;

    // A stroke begins and ends. While it lasts, the toolkit keeps every mouse
    // move instead of only the newest of those that queued up; its end is
    // painted at once.
    void strokeStarted();
    void strokeEnded();
    bool stroking() const { return stroking_; }
    // The drawing was shown or hidden. While it is shown, every move is kept
    // too: the toolkit decides which queued moves it merges when it takes
    // them from the display server's queue, before the press among them
    // reaches the drawing, so a stroke's start is too late for moves that
    // queued up together with its press.
    void setShown(bool shown);

    // An area of the drawing changed.
    void changed(const QRegion &area);
    // Whether a frame waits to be painted.
    bool frameWaiting() const;

private:
    void paintFrame();

    Target target_;
    bool stroking_ = false;
    bool shown_ = false;
    QRegion frameRegion_;
    QTimer *frameTimer_;
    QElapsedTimer clock_;
    FrameSchedule schedule_;
};
