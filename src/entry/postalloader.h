#pragma once
// The postal code index of the running program, built once on a worker
// thread so that no window waits for it.
//
// The worker reads the dictionaries and builds a PostalIndex of its own; it
// touches nothing else. When it is done the index is handed over on the
// thread that owns the loader and ready() is emitted there. Until then
// index() is null and the windows say that the dictionary is loading.
#include "entry/postalindex.h"

#include <QObject>
#include <memory>

class QThread;

namespace portome::entry {

// The niceness of the build's thread.
inline constexpr int kBuildNice = 5;

class PostalLoader : public QObject {
    Q_OBJECT
public:
    // Looks whether the files are there; reads nothing yet.
    explicit PostalLoader(PostalFiles files, QObject *parent = nullptr);
    // Waits for a build still running.
    ~PostalLoader() override;

    const PostalFiles &files() const { return files_; }
    // The dictionaries were there when the loader was made: without them
    // the windows offer no lookup.
    bool hasFiles() const { return hasFiles_; }

    // Starts the build on a worker thread, once; later calls do nothing.
    void load();
    bool isLoading() const { return worker_ != nullptr && !index_; }
    // Other files from now on (postal data the user brought in): the index
    // is built anew from them, ready() once it is.
    void reload(PostalFiles files);
    // The finished index, or null while it is built (or before load()).
    const PostalIndex *index() const { return index_.get(); }

signals:
    void ready();

private:
    void handOver();

    PostalFiles files_;
    bool hasFiles_;
    QThread *worker_ = nullptr;
    std::shared_ptr<PostalIndex> built_;      // written by the worker only, read after it ends
    std::shared_ptr<const PostalIndex> index_; // the handed-over index
};

} // namespace portome::entry
