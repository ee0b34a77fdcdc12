#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The emoticon feedback's pictures: files in data/bq/good/ (praise) and
// data/bq/bad/ (disappointment), one picked at random per show.

// The folder of the kind, ending in a separator.
QString feedbackFolder(bool good);

// The names (without folder) of the folder's "*.gif" files, then of its
// "*.png" files; the patterns match any case, as on the teachers' usual
// file systems. Folders are never listed, whatever their name.
QStringList listFeedbackPictures(const QString &folder);

// Only a name ending in lower-case "gif" is shown animated over its key
// colour; every other listed file, "X.GIF" included, is shown with its alpha.
bool showsAnimated(const QString &name);

// A uniform index in 0..count-1; count must be at least 1.
int pickPicture(qsizetype count);

// Limits on what a feedback picture may be, so a stray huge file can neither
// stall the program nor exhaust memory.
inline constexpr qint64 kMaxPictureFileBytes = 64ll * 1024 * 1024;
inline constexpr qint64 kMaxPicturePixels = 8192ll * 8192;

// Reads the picture's first frame, with its alpha. Throws FileReadError with
// a message for the teacher when the file is missing, empty, too big, not a
// picture or too large to show.
QImage readFeedbackPicture(const QString &path);
