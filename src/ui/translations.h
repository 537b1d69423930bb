#pragma once
// Qt's own texts (the file dialog, a text box's right-click menu, standard
// buttons) in Japanese, like the program's.
class QCoreApplication;

namespace portome::ui {

// Loads Qt's Japanese translations into the application. False when the
// installation has none (Debian's qt6-translations-l10n is missing): Qt
// then speaks English, and nothing else changes.
bool installQtTranslations(QCoreApplication &app);

} // namespace portome::ui
