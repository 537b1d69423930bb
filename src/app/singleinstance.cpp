#include "singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace portome {

namespace {
const QByteArray kRaise = "raise\n";
const QByteArray kDone = "ok\n";
} // namespace

QString LocalInstanceChannel::defaultName()
{
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/portome.sock");
    return QStringLiteral("portome-%1").arg(::getuid());
}

LocalInstanceChannel::LocalInstanceChannel(QString name) : name_(std::move(name)) {}
LocalInstanceChannel::~LocalInstanceChannel() = default;

bool LocalInstanceChannel::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000))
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
    if (askRunningCopy())
        return false;
    if (listen())
        return true;
    // Someone may have started at the same moment; else the name is left
    // over from a copy that crashed.
    if (askRunningCopy())
        return false;
    QLocalServer::removeServer(name_);
    listen(); // without a channel the program still runs, just unguarded
    return true;
}

} // namespace portome
