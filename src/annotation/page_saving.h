#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

// Keeping a drawn page: a PNG in the teacher's pictures folder, named by the
// date and time, never written over an existing file.

// "<Pictures>/Podium"; empty when the desktop names no pictures folder.
QString pagePicturesFolder();

struct PageSaveResult {
    bool saved = false;
    // The file written, when saved.
    QString path;
    // Why nothing was saved, for the teacher, when not.
    QString error;
};

// Writes the page into folder (made when missing) as
// "Podium <date> <time>.png", or with " (2)", " (3)" ... when that name is
// taken. A file that could not be written whole is removed again.
PageSaveResult savePage(const QImage &page, const QString &folder, const QDateTime &when);
