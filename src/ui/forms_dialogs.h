#pragma once
// The small dialogs of the postcard preview.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &honorificDialog(); // KSSEL, 敬称選択
const FormDef &jointNameDialog(); // Form5, 宛名連名
const FormDef &printPosition();   // JOUGE, 印刷位置の調整
const FormDef &addresseeEditor(); // DATHNSH, 宛名データの編集 (as laid out for an imported list)
const FormDef &directSelection(); // DIRNAME, ダイレクト宛名選択
const FormDef &senderEditor();    // Form3, 差出人データの編集

} // namespace portome::ui::forms
