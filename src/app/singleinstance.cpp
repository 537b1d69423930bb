#include "singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace portome {

namespace {
const QByteArray kRaise = "raise\n";
const QByteArray kDone = "ok\n";
} // namespace

QString LocalInstanceChannel::defaultName()
{
    // The user's private runtime directory: XDG_RUNTIME_DIR, or else one Qt
    // makes (mode 0700) and accepts only when it belongs to the user and no
    // one else may enter it. A socket in a folder others can write to (/tmp)
    // could be made first by someone else, who would then be obeyed.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return runtime + QStringLiteral("/portome.sock");
}

namespace {
// True when the socket at name, if any, is the user's own socket.
bool socketIsOurs(const QString &name)
{
    struct stat st;
    if (::lstat(QFile::encodeName(name).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

// True when the process at the other end runs as the same user.
bool peerIsOurs(const QLocalSocket &socket)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0
           && cred.uid == ::geteuid();
}
} // namespace

LocalInstanceChannel::LocalInstanceChannel(QString name) : name_(std::move(name)) {}
LocalInstanceChannel::~LocalInstanceChannel() = default;

bool LocalInstanceChannel::askRunningCopy()
{
    if (!socketIsOurs(name_))
        return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000))
        return false;
    if (!peerIsOurs(socket))
        return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(1000);
    // wait until the running copy has handled the request
    while (socket.bytesAvailable() < kDone.size() && socket.waitForReadyRead(3000)) {
    }
    return true;
}

bool LocalInstanceChannel::listen()
{
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_))
        return false;
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket *s = server_->nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
                if (!s->readAll().contains("raise"))
                    return;
                if (onRaise_)
                    onRaise_();
                s->write(kDone);
                s->flush();
            });
        }
    });
    return true;
}

bool LocalInstanceChannel::acquire(std::function<void()> onRaise)
{
    onRaise_ = std::move(onRaise);
    // no private place for the channel: the program runs unguarded (the
    // data directory's lock still keeps a second copy off the book)
    if (name_.isEmpty())
        return true;
    if (askRunningCopy())
        return false;
    if (listen())
        return true;
    // Someone may have started at the same moment; else the name is left
    // over from a copy that crashed. Only the user's own socket is removed.
    if (askRunningCopy())
        return false;
    if (!socketIsOurs(name_))
        return true;
    QLocalServer::removeServer(name_);
    listen(); // without a channel the program still runs, just unguarded
    return true;
}

} // namespace portome
