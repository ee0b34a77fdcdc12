#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// One Podium per desktop. The first start holds a lock file for as long as
// it runs and listens on a local socket beside it; a later start finds the
// lock taken, asks the running Podium through the socket to come to the
// front and leaves. A lock or socket left by a Podium that was killed does
// not count: the lock names a process that no longer exists, and the socket
// is replaced.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,          // this process is the one Podium on the desktop
        AlreadyRunning, // another one runs and was asked to come to the front
        NoAnswer,       // another one holds the desktop but did not answer
        Unchecked,      // no private place for the lock: runs unchecked
    };

    // `folder` must be private to the user; `key` names the desktop.
    SingleInstance(const QString &folder, const QString &key);
    ~SingleInstance() override;

    Claim claim(int answerTimeoutMs = 5000);

signals:
    // A later start asked for the running Podium.
    void showRequested();

private:
    bool askRunning(int answerTimeoutMs);
    void answer();

    QString folder_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};
