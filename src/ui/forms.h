#pragma once
// Every window's definition, in one place.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &mainMenu();   // MN
const FormDef &about();      // ABOUT
// A window of a function still to come: its caption and a close button.
FormDef pending(const QString &name, const QString &caption);

} // namespace portome::ui::forms
