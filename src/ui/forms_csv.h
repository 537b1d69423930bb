#pragma once
// The import and export dialog and its help window.
#include "formdef.h"

#include <QColor>
#include <vector>

namespace portome::ui::forms {

const FormDef &exchangeDialog(); // LS, インポート / ファイルの保存
const FormDef &importHelp();     // INPRTHLP, インポートについて / 保存ファイルの構成について

// The help window's coloured lines: headings dark red, warnings red.
struct TextColour {
    QString control;
    QColor colour;
};
const std::vector<TextColour> &importHelpColours();

} // namespace portome::ui::forms
