#pragma once
// The review of contacts read from a phone's or a contact service's file.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &contactReview(); // RENRAKU, 連絡先の読み込み
const FormDef &contactExport(); // RENRAKUOUT, 連絡先の書き出し: which list

} // namespace portome::ui::forms
