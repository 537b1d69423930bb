#pragma once
// The window of the record of New Year's cards.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &cardRecord(); // NENGAREC, 年賀状の記録

} // namespace portome::ui::forms
