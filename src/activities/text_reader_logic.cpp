#include "activities/text_reader_logic.h"

#include "shell/file_errors.h"
#include "shell/name_list_file.h"
#include <QCoreApplication>

void TextReaderControls::show()
{
    ready_ = true;
    notPaused_ = true;
}

TextReaderControls::VoiceCall TextReaderControls::play()
{
    if (ready_) {
        ready_ = false;
        notPaused_ = true;
        return VoiceCall::Speak;
    }
    ready_ = true;
    return VoiceCall::Stop;
}

TextReaderControls::VoiceCall TextReaderControls::pause()
{
    if (ready_)
        return VoiceCall::None;
    notPaused_ = !notPaused_;
    return notPaused_ ? VoiceCall::Resume : VoiceCall::Pause;
}

TextReaderControls::VoiceCall TextReaderControls::close()
{
    ready_ = true;
    notPaused_ = true;
    return VoiceCall::Stop;
}

QString TextReaderControls::playCaption() const
{
    return ready_ ? QCoreApplication::translate("TextReaderWindow", "开  始")
                  : QCoreApplication::translate("TextReaderWindow", "停  止");
}

QString TextReaderControls::pauseCaption() const
{
    return notPaused_ ? QCoreApplication::translate("TextReaderWindow", "暂  停")
                      : QCoreApplication::translate("TextReaderWindow", "继  续");
}

std::optional<TextSelection> wordSelection(int position, int length, int textLength)
{
    if (length <= 0 || position < 0 || position >= textLength)
        return std::nullopt;
    return TextSelection{position, std::min(length, textLength - position)};
}

QString readTextForReading(const QString &path)
{
    // Only a regular file is opened: a pipe would hold the reader until
    // someone wrote to it, a device such as /dev/zero would never end.
    NameListFile::Reading reading = NameListFile::read(path, kLargestReadableFile);
    if (reading.tooLarge)
        throw FileReadError(path, QCoreApplication::translate("TextReaderWindow", "文件太大（超过 %1 MB），无法朗读")
                                      .arg(kLargestReadableFile >> 20));
    if (!reading.ok)
        throw FileReadError(path, reading.failure);
    const QString text = std::move(reading.text);
    // Text never holds a NUL character; pictures, programs and other binary
    // files nearly always do, and would only fill the memo with noise.
    if (text.contains(QChar(u'\0')))
        throw FileReadError(path, QCoreApplication::translate("TextReaderWindow", "这不是文本文件"));
    return text;
}
