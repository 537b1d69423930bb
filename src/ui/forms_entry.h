#pragma once
// The windows of the address entry and the user check columns.
#include "formdef.h"

namespace portome::ui::forms {

const FormDef &dat();      // DAT, the entry window
const FormDef &datHelp();  // DATHELP, the entry example
const FormDef &useCheck(); // USECHECK, naming or resetting a user check column
const FormDef &useHelp();  // USEHELP, how the user check columns work
// ZIPSEL, picking one of the places of a postal code or one of the codes of
// an address (the entry window and the addressee editor)
const FormDef &postalChoice();

} // namespace portome::ui::forms
