#pragma once
// The test stand-in for message boxes and the beep: answers every box from a
// script and records icon, buttons and text of each, and every beep. A box
// the script did not expect fails the running test.
#include "ui/messages.h"

#include <QList>
#include <QString>
#include <functional>

namespace portome::test {

struct ShownBox {
    ui::Icon icon;
    ui::Buttons buttons;
    QString text;
    friend bool operator==(const ShownBox &, const ShownBox &) = default;
};

// The boxes a step showed, compared as one value:
//   QCOMPARE(f.messages.boxes, (ShownBoxes{{ui::Icon::Error, ui::Buttons::Ok, text}}));
using ShownBoxes = QList<ShownBox>;

// A box, and a list of them, as a failed QCOMPARE prints it: icon, buttons
// and text of each.
char *toString(const ShownBox &box);
char *toString(const ShownBoxes &boxes);

class ScriptedMessages : public ui::MessageService {
public:
    ui::Answer show(QWidget *parent, ui::Icon icon, ui::Buttons buttons, const QString &text) override;
    void beep() override { ++beeps; }

    // Queues the answer to the next box.
    void expect(ui::Answer answer) { script.append(answer); }
    // Runs while the next box is open (a box may open a nested event loop).
    void onNextBox(std::function<void()> action) { actions.append(std::move(action)); }
    bool allAnswered() const { return script.isEmpty(); }
    void reset()
    {
        boxes.clear();
        script.clear();
        actions.clear();
        beeps = 0;
    }

    QList<ShownBox> boxes;
    QList<ui::Answer> script;
    QList<std::function<void()>> actions;
    int beeps = 0;
};

} // namespace portome::test
