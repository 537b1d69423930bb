#pragma once
// The real message boxes and beep.
#include "core/messages.h"

namespace portome::ui {

// Real boxes, titled with the program's name.
class QtMessageService : public MessageService {
public:
    Answer show(QWidget *parent, Icon icon, Buttons buttons, const QString &text) override;
    void beep() override;
};

} // namespace portome::ui
