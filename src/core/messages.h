#pragma once
// Message boxes and the system beep, behind a small interface so that tests
// can answer every box from a script and read back what was shown. Declared
// here, below every window and rule that speaks to the user; the real boxes
// are in ui/messages.h.
#include <QString>

class QWidget;

namespace portome::ui {

enum class Icon { None, Error, Warning, Question, Information };
// YesNoSafe: Yes and No with No as the default button, for a question whose
// Yes must never be pressed by a reflexive Enter.
enum class Buttons { Ok, OkCancel, YesNo, YesNoSafe, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows a box and returns the button pressed (Cancel or No when the box
    // is closed otherwise).
    virtual Answer show(QWidget *parent, Icon icon, Buttons buttons, const QString &text) = 0;
    virtual void beep() = 0;

    // The program's usual box: a beep, then the box.
    Answer alert(QWidget *parent, Icon icon, Buttons buttons, const QString &text)
    {
        beep();
        return show(parent, icon, buttons, text);
    }
};

} // namespace portome::ui
