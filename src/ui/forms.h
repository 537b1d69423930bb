#pragma once
// Every window's definition, in one place.
#include "formdef.h"

#include <vector>

namespace portome::ui::forms {

const FormDef &mainMenu();   // MN
const FormDef &about();      // ABOUT

// Every form table of the program, for the checks that hold for all of them.
const std::vector<const FormDef *> &allForms();

} // namespace portome::ui::forms
