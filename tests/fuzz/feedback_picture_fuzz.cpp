// The feedback pictures, with whatever bytes a "*.gif" or "*.png" file in
// the feedback folders may hold (the first input byte picks the name): the
// first frame is read or refused with a FileReadError naming the file, never
// anything else, and a read picture stays within the size limit. An animated
// one is then played through its frames as the feedback window does.
#include "fuzz_check.h"

#include "activities/feedback_pictures.h"
#include "activities/keyed_frames.h"
#include "shell/file_errors.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMovie>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
QString scratchRoot()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The picture readers are Qt's image plugins.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static QTemporaryDir folder(scratchRoot() + QStringLiteral("/podium-feedback-fuzz-XXXXXX"));
    const char *const names[] = {"face.gif", "face.png", "face.GIF"};
    const QString name = QString::fromLatin1(names[data[0] % 3]);
    const QString path = folder.filePath(name);
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
        file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }

    QImage first;
    try {
        first = readFeedbackPicture(path);
    } catch (const FileReadError &error) {
        fuzzCheck(error.path() == path, "the refusal names the file");
        return 0;
    }
    fuzzCheck(!first.isNull(), "a picture that is not refused is there");
    fuzzCheck(qint64(first.width()) * first.height() <= kMaxPicturePixels, "a read picture is within the limit");

    if (showsAnimated(name)) {
        QMovie movie(path);
        movie.setCacheMode(QMovie::CacheNone);
        // What the window does with each frame it is handed: a frame that
        // decodes is within the size limit, and cutting its green key away
        // keeps its size and gives it an alpha to shape the window by. (A
        // frame that does not decode is skipped by the window.)
        for (int frame = 0; frame < 64 && movie.jumpToNextFrame(); ++frame) {
            const QImage image = movie.currentImage();
            if (image.isNull())
                continue;
            fuzzCheck(qint64(image.width()) * image.height() <= kMaxPicturePixels, "a frame is within the limit");
            const QImage cut = keyedOut(image, qRgb(0, 0x80, 0));
            fuzzCheck(cut.size() == image.size() && cut.hasAlphaChannel(), "a frame's key is cut away");
        }
    }
    return 0;
}
