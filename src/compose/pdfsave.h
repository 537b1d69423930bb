#pragma once
// "PDFファイルに保存(&F)..." of the preview: every card of the list shown, in
// its order, as one PDF file of postcard pages, for a print shop, another
// printer or to keep. The cards are written as continuous printing prints
// them; on the page they sit where a printer puts them, the current print
// position included.
#include "compose/printing.h"

namespace portome {

// Asks for the file (a file that exists is replaced only after asking),
// asks before cards whose text does not fit, and writes the file with the
// progress window and its cancel. A cancelled or failed save leaves no file
// and an existing file as it was. Refused on an empty list.
PrintResult saveCardsAsPdf(AppContext &ctx, PreviewWindow &preview);

// The file name first offered: the list's name in the home folder.
QString suggestedPdfPath(const QString &listTitle);

// The platform's save dialog for the PDF file, starting at suggested; empty
// when the user cancels.
QString askPdfFileName(QWidget *parent, const QString &suggested);

} // namespace portome
