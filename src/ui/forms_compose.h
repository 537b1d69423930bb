#pragma once
// The windows of postcard composition.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &preview(); // Form2, the postcard preview

} // namespace portome::ui::forms
