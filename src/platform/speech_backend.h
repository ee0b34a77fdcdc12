#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform {

// What a speech engine provides to SpeechVoice, so that each desktop's
// engine can stand behind the same voice. One backend object per voice; it
// calls the hooks on the thread that created it, never from inside speak(),
// stop(), pause() or resume().
class SpeechBackend {
public:
    struct Hooks {
        std::function<void(int position, int length)> word;
        std::function<void()> finished;
    };
    virtual ~SpeechBackend() = default;
    virtual void speak(const QString &text) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isSpeaking() const = 0;
    virtual bool isPaused() const = 0;
};

// Supplied by the engine built for this desktop (espeak-ng on Linux).
std::unique_ptr<SpeechBackend> createSpeechBackend(SpeechBackend::Hooks hooks);
// Installed voices, 0 when the engine cannot start.
int speechEngineVoiceCount();
// The engine's voice installer, by its file name, or empty when it has none.
QString speechEngineVoiceInstaller();

} // namespace platform
