#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

namespace platform {

class SoundOutput;

// Plays sound files (WAV) in the background. Every call returns at once.
// Where there is no audio device the sound plays silently on a clock, so the
// end still comes after the sound's length.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    // Starts playing the file, first stopping what this player was playing.
    // finished() follows in every case, unless stop() or another play()
    // comes first: once the sound's length has passed (a device that plays
    // it late plays on to its end); when the file's samples
    // cannot be read, after the length its header gives, and when not even
    // that can be read, on the next turn of the event loop. Returns whether
    // the sound could be read.
    bool play(const QString &file);
    // Ends the sound at once; no finished() for it.
    void stop();
    bool isPlaying() const { return playing_; }
    // An audio device is playing the sound (false while it plays silently).
    bool isAudible() const;

    // A sound file's length in milliseconds; -1 when it cannot be read.
    static qint64 duration(const QString &file);

signals:
    void finished();

private:
    void tick();
    void finish();

    struct Draining {
        std::unique_ptr<SoundOutput> output;
        QElapsedTimer since;
    };

    QTimer timer_;
    std::unique_ptr<SoundOutput> output_;
    qint64 frames_ = 0;
    // Outputs of finished sounds whose device still plays their last part.
    std::vector<Draining> draining_;
    qint64 silentMs_ = -1; // an unreadable sound's length, waited for in silence
    QElapsedTimer silentClock_;
    bool playing_ = false;
};

} // namespace platform
