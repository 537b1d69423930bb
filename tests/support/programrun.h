#pragma once
// One run of the whole program in a scratch data directory, as the start-up
// makes it: every route installed, boxes answered by a script.
#include "ui/appcontext.h"
#include "app/mainmenu.h"
#include "app/program.h"
#include "app/singleinstance.h"
#include "support/files.h"
#include "support/scriptedmessages.h"

#include <QDir>
#include <memory>

namespace portome::test {

// A channel that finds no other copy running (or one, when told).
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
