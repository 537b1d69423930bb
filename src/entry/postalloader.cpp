#include "postalloader.h"

#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace portome::entry {

PostalLoader::PostalLoader(PostalFiles files, QObject *parent)
    : QObject(parent), files_(std::move(files)), hasFiles_(files_.anyPresent())
{
}

PostalLoader::~PostalLoader()
{
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

void PostalLoader::load()
{
    if (worker_)
        return;
    built_ = std::make_shared<PostalIndex>();
    worker_ = QThread::create([files = files_, out = built_] {
        // a little below the windows (nice 5; Qt's LowPriority changes
        // nothing on Linux): on a busy machine the window manager and the X
        // server, which hold a click until the window has the focus, never
        // wait behind the build, and the lookup still answers in seconds,
        // where an idle-only thread could wait for minutes
        ::setpriority(PRIO_PROCESS, pid_t(::syscall(SYS_gettid)), kBuildNice);
        *out = PostalIndex::load(files);
    });
    worker_->setObjectName(QStringLiteral("postal index"));
    // finished() comes from the worker; with this loader as the receiver the
    // hand-over runs on the loader's own thread
    connect(worker_, &QThread::finished, this, [this, worker = worker_] {
        if (worker == worker_) // not a build that a reload replaced
            handOver();
    });
    worker_->start();
}

void PostalLoader::reload(PostalFiles files)
{
    if (worker_) {
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
    files_ = std::move(files);
    hasFiles_ = files_.anyPresent();
    index_.reset();
    built_.reset();
    load();
}

void PostalLoader::handOver()
{
    index_ = std::move(built_);
    emit ready();
}

} // namespace portome::entry
