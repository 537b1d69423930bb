#pragma once
// Every window's definition, in one place.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &mainMenu();   // MN
const FormDef &about();      // ABOUT

} // namespace portome::ui::forms
