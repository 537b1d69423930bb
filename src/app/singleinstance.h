#pragma once
// One running copy per user: a second start asks the running copy to bring
// its current window forward and then ends.
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace portome {

class InstanceChannel {
public:
    virtual ~InstanceChannel() = default;
    // True when this copy is the only one and now listens for later starts,
    // which call onRaise. False when another copy runs: it has been asked to
    // come forward and this copy must end without touching any file.
    virtual bool acquire(std::function<void()> onRaise) = 0;
};

// Over a local socket private to the user.
class LocalInstanceChannel : public InstanceChannel {
public:
    explicit LocalInstanceChannel(QString name = defaultName());
    ~LocalInstanceChannel() override;
    bool acquire(std::function<void()> onRaise) override;
    static QString defaultName();

private:
    bool askRunningCopy();
    bool listen();
    QString name_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onRaise_;
};

} // namespace portome
