#include "postalloader.h"

#include <QThread>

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
    worker_ = QThread::create([files = files_, out = built_] { *out = PostalIndex::load(files); });
    worker_->setObjectName(QStringLiteral("postal index"));
    // finished() comes from the worker; with this loader as the receiver the
    // hand-over runs on the loader's own thread
    connect(worker_, &QThread::finished, this, &PostalLoader::handOver);
    // only on time no one else wants (SCHED_IDLE): on a busy machine the
    // window manager and the X server must not wait for the build, or a
    // click they hold for click-to-focus reaches the window after the keys
    // typed behind it, and those land in the box the click was to leave
    worker_->start(QThread::IdlePriority);
}

void PostalLoader::handOver()
{
    index_ = std::move(built_);
    emit ready();
}

} // namespace portome::entry
