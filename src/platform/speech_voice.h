#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace platform {

class SpeechBackend;

// One window's voice. Each window that speaks owns one; voices never cut
// each other off, only a voice's own speak() or stop() ends what it says.
// Every call returns at once; failures of the speech engine are swallowed
// (the voice then simply stays silent). Signals arrive on the thread that
// created the voice (the UI thread).
class SpeechVoice : public QObject {
    Q_OBJECT
public:
    explicit SpeechVoice(QObject *parent = nullptr);
    ~SpeechVoice() override;

    // Starts saying `text` in the background, first cutting off whatever
    // this voice was still saying (a paused voice is cut off too, and the
    // new text is heard straight away). Chinese text is spoken by a Mandarin
    // voice, other text by the usual voice of its language. An empty text
    // only stops.
    void speak(const QString &text);
    // Ends the speech at once; no further word events for it.
    void stop();
    // Holds the sound and the word events where they are, and goes on.
    void pause();
    void resume();

    bool isSpeaking() const;
    bool isPaused() const;

    // Voices installed on this machine; 0 when no speech engine works.
    static int installedVoiceCount();
    // The file name of the installer that adds this system's Chinese voice,
    // offered from the data folder on a machine with a single voice: Windows'
    // voice package. Empty where the voices come with the system's packages.
    static QString voiceInstallerName();

signals:
    // The word about to be heard: `position` and `length` count UTF-16
    // characters of the text given to speak() (a CR LF line break counts
    // as two). Words come in order, each once.
    void word(int position, int length);
    // The text has been heard to its end (not sent after stop() or when a
    // new speak() cut it off).
    void finished();

private:
    std::unique_ptr<SpeechBackend> backend_;
};

} // namespace platform
