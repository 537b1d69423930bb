#pragma once
// The windows of postcard printing.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &printMenu();     // Form1, the print menu
const FormDef &printProgress(); // HGKINST, the progress window of postcard printing
const FormDef &printRange();    // RENHGK, the range of continuous printing

} // namespace portome::ui::forms
