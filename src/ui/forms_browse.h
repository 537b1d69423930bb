#pragma once
// The windows of the address lists and the search window.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &kensaku();  // KENSAKU, the search window
const FormDef &useBotan(); // USEBOTAN, the chooser of the user lists

} // namespace portome::ui::forms
