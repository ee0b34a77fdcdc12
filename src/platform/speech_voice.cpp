/*
 * Forwards each voice's calls to a backend of its own and turns the backend's hooks into Qt
 * signals. With a null backend, commands do nothing and both state queries answer false.
 */
#include "platform/speech_voice.h"

#include "platform/speech_backend.h"

namespace platform {

SpeechVoice::SpeechVoice(QObject *parent) : QObject(parent)
{
    SpeechBackend::Hooks hooks;
    // The hooks capture `this` and emit on whatever thread calls them, so the backend must call
    // them on the voice's thread and never after the voice is gone.
    hooks.word = [this](int position, int length) { emit word(position, length); };
    hooks.finished = [this] { emit finished(); };
    backend_ = createSpeechBackend(std::move(hooks));
}

// Defaulted here because unique_ptr needs the complete SpeechBackend to delete it, and the header
// only forward-declares that type.
SpeechVoice::~SpeechVoice() = default;

void SpeechVoice::speak(const QString &text)
{
    if (backend_)
        backend_->speak(text);
}

void SpeechVoice::stop()
{
    if (backend_)
        backend_->stop();
}

void SpeechVoice::pause()
{
    if (backend_)
        backend_->pause();
}

void SpeechVoice::resume()
{
    if (backend_)
        backend_->resume();
}

bool SpeechVoice::isSpeaking() const
{
    return backend_ && backend_->isSpeaking();
}

bool SpeechVoice::isPaused() const
{
    return backend_ && backend_->isPaused();
}

int SpeechVoice::installedVoiceCount()
{
    // Goes past backend_, so no voice object is needed to ask.
    return speechEngineVoiceCount();
}

QString SpeechVoice::voiceInstallerName()
{
    return speechEngineVoiceInstaller();
}

} // namespace platform
