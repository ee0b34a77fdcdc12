// The text reader's file loading, with whatever bytes a teacher may open:
// the file is read as text or refused with a FileReadError, never anything
// else; read text holds no NUL and no CR, and is the class list's reading of
// the same bytes. Each spoken word's selection stays inside the text.
#include "fuzz_check.h"

#include "activities/text_reader_logic.h"
#include "shell/file_errors.h"
#include "shell/name_list_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
QString scratchRoot()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder(scratchRoot() + QStringLiteral("/podium-reader-fuzz-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("lesson.txt"));
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    QString text;
    bool refused = false;
    try {
        text = readTextForReading(path);
    } catch (const FileReadError &error) {
        refused = true;
        fuzzCheck(error.path() == path, "the refusal names the file");
    }
    const DecodedText decoded = decodeText(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString asList = NameListFile::normaliseLineEnds(decoded.text);
    if (refused) {
        fuzzCheck(asList.contains(QChar(u'\0')), "only text with a NUL in it is refused here");
    } else {
        fuzzCheck(!text.contains(QChar(u'\0')), "read text holds no NUL");
        fuzzCheck(!text.contains(u'\r'), "every line end is \\n");
        fuzzCheck(text == asList, "the reader reads a file as the class list does");
    }

    // Word events with any numbers: the selection stays inside the text.
    if (size >= 8) {
        std::int32_t position = 0, length = 0;
        std::memcpy(&position, data, 4);
        std::memcpy(&length, data + 4, 4);
        const int textLength = int(text.size());
        if (const std::optional<TextSelection> selection = wordSelection(position, length, textLength)) {
            fuzzCheck(selection->start >= 0 && selection->length > 0, "a selection selects something");
            fuzzCheck(selection->start + selection->length <= textLength, "a selection stays inside the text");
        }
    }
    return 0;
}
