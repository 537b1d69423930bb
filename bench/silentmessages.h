#pragma once
// Boxes answered with OK and counted, the last one's text kept: the
// benchmarks run windows without anyone to click.
#include "ui/messages.h"

namespace portome::bench {

class SilentMessages : public ui::MessageService {
public:
    ui::Answer show(QWidget *, ui::Icon, ui::Buttons, const QString &text) override
    {
        ++boxes;
        lastBox = text;
        return ui::Answer::Ok;
    }
    void beep() override {}
    int boxes = 0;
    QString lastBox;
};

} // namespace portome::bench
