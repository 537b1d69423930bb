#pragma once
// The check of the book against the postal data.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &postalCheck(); // YUBINCHK, 郵便番号の確認

} // namespace portome::ui::forms
