#pragma once
// One run of the program's start-up in a scratch data directory, with
// scripted boxes and a stand-in for the one-copy guard.
#include "app/appcontext.h"
#include "app/program.h"
#include "app/singleinstance.h"
#include "support/files.h"
#include "support/scriptedmessages.h"

#include <QDir>
#include <memory>

namespace portome::test {

struct FakeChannel : InstanceChannel {
    bool anotherRuns = false;
    std::function<void()> raise;
    bool acquire(std::function<void()> onRaise) override
    {
        raise = std::move(onRaise);
        return !anotherRuns;
    }
};

struct Run {
    ScratchDir d;
    ScriptedMessages messages;
    FakeChannel channel;
    AppContext ctx;
    std::unique_ptr<Program> program;
    int exitCode = -1;

    Run()
    {
        ctx.dir = d.dir;
        ctx.messages = &messages;
        ctx.exitProgram = [this](int code) { exitCode = code; };
    }
    bool start()
    {
        program = std::make_unique<Program>(ctx, channel);
        return program->start();
    }
    MainMenu *menu() const { return program->mainMenu(); }
    QStringList files() const { return QDir(d.dir.path()).entryList(QDir::Files); }
};

} // namespace portome::test
