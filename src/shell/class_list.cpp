#include "shell/class_list.h"

#include "shell/file_errors.h"

#include <QFileInfo>
#include <QThread>
#include <QTimer>

ClassList::ClassList(const QString &path, QObject *parent) : QObject(parent), file_(path) {}

ClassList::~ClassList()
{
    if (reader_) {
        reader_->wait();
        delete reader_;
    }
}

void ClassList::startLoad()
{
    if (reader_)
        return;
    const QString path = file_.path();
    signature_ = NameListFile::signature(path);
    // The worker touches nothing but reading_, which is taken only once it
    // has finished.
    reader_ = QThread::create([this, path] { reading_ = NameListFile::read(path); });
    const int number = ++readNumber_;
    connect(reader_, &QThread::finished, this, [this, number] {
        if (!reader_ || number != readNumber_)
            return; // already taken by finishLoad() itself
        const QString problem = finishLoad();
        if (!problem.isEmpty())
            emit loadFailed(problem);
    });
    emit loadingChanged(true);
    reader_->start();
}

QString ClassList::finishLoad()
{
    if (!reader_)
        return {};
    reader_->wait();
    reader_->deleteLater();
    reader_ = nullptr;
    emit loadingChanged(false);
    NameListFile::Reading reading = std::move(reading_);
    reading_ = {};
    file_.adopt(reading);
    if (!reading.ok) {
        // Read again, and reported again, when next asked.
        signature_ = QStringLiteral("unread");
        return QString::fromUtf8(FileReadError(file_.path(), reading.failure).what());
    }
    text_ = std::move(reading.text);
    edited_ = false;
    emit loaded();
    return {};
}

bool ClassList::fileChanged() const
{
    return NameListFile::signature(file_.path()) != signature_;
}

void ClassList::edit(QString text, bool edited)
{
    text_ = std::move(text);
    edited_ = edited;
}

QStringList ClassList::currentNameListLines()
{
    // The roll call may come before the list has arrived: it waits for it,
    // and hears of a failure only after its draw.
    if (reader_) {
        const QString problem = finishLoad();
        if (!problem.isEmpty())
            QTimer::singleShot(0, this, [this, problem] { emit loadFailed(problem); });
    }
    return nameListLines(text_);
}

void ClassList::save()
{
    // A read asked for before the save comes first, so that it never lands
    // on the list after the save and passes the old file off as the new.
    if (reader_) {
        const QString problem = finishLoad();
        if (!problem.isEmpty())
            QTimer::singleShot(0, this, [this, problem] { emit loadFailed(problem); });
    }
    if (edited_ || !QFileInfo::exists(file_.path()))
        file_.save(text_);
    // The file now holds the list as Podium has it: it need not be read
    // again until it changes.
    signature_ = NameListFile::signature(file_.path());
    edited_ = false;
}

QStringList nameListLines(const QString &text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
