#pragma once
#include <QIcon>

namespace portome::ui {

// The program's icon: a postcard with its red postal boxes, the same
// picture the desktop's applications menu shows.
QIcon programIcon();
// The small pictures of the main menu's buttons, by button number 1 to 7.
QIcon menuButtonIcon(int button);

} // namespace portome::ui
