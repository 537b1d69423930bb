#pragma once
// The window of address list printing.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &listPreview(); // PRNTPV, the list preview

} // namespace portome::ui::forms
