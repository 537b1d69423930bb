#pragma once
// Which postal data the lookup uses: the index built from Japan Post's own
// files beside the book when there is one, else Debian's SKK dictionaries;
// and its name, as the lookup windows show it. Qt Core only.
#include "core/datadir.h"
#include "entry/postalindex.h"

#include <QString>

namespace portome::postaldata {

entry::PostalFiles postalFiles(const DataDir &dir);
// 「郵便番号データ：2026年11月」 or 「SKK辞書（2022年）」.
QString dataName(const DataDir &dir);

} // namespace portome::postaldata
