#pragma once

#include "shell/name_list_file.h"
#include "shell/name_list_source.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QThread;

// The class list (data/名单.txt) as Podium holds it for the whole run: the
// settings dialog shows and edits it, the roll call draws from it, unsaved
// edits included, and a save writes it back in the encoding it was read in.
//
// The file is read on a worker thread, so that a list of many megabytes
// never holds up the screen. Whoever needs the list before the read is done
// waits for it (finishLoad()); otherwise its outcome arrives by itself
// (loaded() or loadFailed()).
class ClassList : public QObject, public NameListSource {
    Q_OBJECT
public:
    explicit ClassList(const QString &path, QObject *parent = nullptr);
    // Waits for a running read.
    ~ClassList() override;

    const QString &path() const { return file_.path(); }

    // Starts reading the file, unless a read is running.
    void startLoad();
    bool loading() const { return reader_ != nullptr; }
    // Waits for a running read and takes its outcome. A list that was read
    // replaces the text and its edits (edits made while it ran too); a
    // failure leaves them as they were, and its message is returned (empty
    // when the read worked or none was running).
    QString finishLoad();
    // The file is no longer what the last read or save found or left, or
    // the last read failed: it is worth reading again.
    bool fileChanged() const;

    // The whole list, "\n" between lines, as read or as edited since.
    const QString &text() const { return text_; }
    // The text holds edits that are not in the file.
    bool edited() const { return edited_; }
    // The teacher's edits. `edited` is false when they brought the text back
    // to what was read or saved (an undo).
    void edit(QString text, bool edited = true);

    // The text's lines; a read still running is waited for, and its failure
    // is given through loadFailed() once the caller is done.
    QStringList currentNameListLines() override;

    // Writes the text when it was edited, or when the file is missing (a
    // list missing at start is created by the first save, as it stands),
    // and takes the file as it then is as the one read. A read still
    // running is taken first, as currentNameListLines() takes it. A refused
    // write throws FileWriteError (see NameListFile::save) and keeps the
    // edits.
    void save();

signals:
    // A read is running, or its outcome was taken.
    void loadingChanged(bool loading);
    // A read replaced the text.
    void loaded();
    // A read failed that nobody waited for, with the message for the
    // teacher.
    void loadFailed(const QString &problem);

private:
    NameListFile file_;
    QString text_;
    bool edited_ = false;
    // The file as last read or saved; "unread" after a failed read, which
    // no file matches.
    QString signature_;

    QThread *reader_ = nullptr;
    // Tells a read's own arrival from a newer read's.
    int readNumber_ = 0;
    NameListFile::Reading reading_;
};

// The list's lines in its text ("\n" between lines, as the file holds them:
// a long line an editor wraps on screen is still one line). A final empty
// line after the last line break is not counted.
QStringList nameListLines(const QString &text);
