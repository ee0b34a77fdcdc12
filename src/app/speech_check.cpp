#include "app/speech_check.h"

#include "platform/speech_voice.h"
#include "shell/app_paths.h"
#include "shell/window_helpers.h"

#include <QFileInfo>

#include <exception>

void checkSpeechVoices()
{
    try {
        // No voice at all means no working speech engine, and the installer
        // would not help it: only a single voice asks for the installer.
        const QString name = platform::SpeechVoice::voiceInstallerName();
        if (name.isEmpty())
            return;
        const int voices = platform::SpeechVoice::installedVoiceCount();
        if (voices < 1 || voices >= 2)
            return;
        const QString installer = appPath(QStringLiteral("data/") + name);
        if (!QFileInfo(installer).isFile())
            return;
        runAndWait(installer); // its outcome is the installer's business
    } catch (const std::exception &) {
        // Start-up goes on without the installation.
    }
}
