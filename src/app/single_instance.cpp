#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace {
const QByteArray kShowRequest = "show\n";
const QByteArray kShowAnswer = "ok\n";
} // namespace

SingleInstance::SingleInstance(const QString &folder, const QString &key) : folder_(folder)
{
    if (folder_.isEmpty())
        return;
    socketPath_ = folder_ + u'/' + key + QStringLiteral(".socket");
    lock_ = std::make_unique<QLockFile>(folder_ + u'/' + key + QStringLiteral(".lock"));
    // Held for the whole run: only a lock whose process is gone is stale,
    // never one that is merely old.
    lock_->setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

SingleInstance::~SingleInstance()
{
    server_.close();
}

SingleInstance::Claim SingleInstance::claim(int answerTimeoutMs)
{
    if (!lock_)
        return Claim::Unchecked;
    if (lock_->tryLock(0)) {
        // Whatever socket is left there belongs to a Podium that died.
        QLocalServer::removeServer(socketPath_);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        if (!server_.listen(socketPath_))
            qWarning("podium: cannot listen on %s: %s", qPrintable(socketPath_), qPrintable(server_.errorString()));
        return Claim::First;
    }
    if (lock_->error() != QLockFile::LockFailedError)
        return Claim::Unchecked;
    return askRunning(answerTimeoutMs) ? Claim::AlreadyRunning : Claim::NoAnswer;
}

bool SingleInstance::askRunning(int answerTimeoutMs)
{
    const QDeadlineTimer deadline(answerTimeoutMs);
    // The running Podium may have taken the lock a moment ago and not be
    // listening yet.
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
        return false;
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
        reply += socket.readAll();
    }
    return reply == kShowAnswer;
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // Nothing but a short request is ever sent.
                if (socket->bytesAvailable() > 64)
                    socket->disconnectFromServer();
                return;
            }
            if (socket->readLine() == kShowRequest) {
                socket->write(kShowAnswer);
                socket->flush();
                emit showRequested();
            }
            socket->disconnectFromServer();
        });
    }
}
