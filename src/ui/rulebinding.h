#pragma once
// Binds an input rule (entry/inputrules.h) to a real text box. It lives with
// the window framework, for every window with such boxes, in the namespace of
// the rules it binds.
//
// A bound box runs its rule on every change of its text: typing, pasting,
// and the program setting the text (also when a window fills its boxes on
// opening). Each refusal beeps and shows its warning box through
// ctx.messages, in order; then the box gets the repaired text and caret.
//
// Bind a box before connecting the window's own textChanged handlers, so
// those run after the repair. A repair sets the box's text once more (one
// more textChanged with the final text); a handler that runs later for the
// same keystroke should read the box's current text rather than the signal's
// argument.
#include "entry/inputrules.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace portome {
struct AppContext;
}

namespace portome::entry {

struct BindOptions {
    // The addressee editor (DATHNSH): when ctx.workingList came from a CSV
    // import at the moment the rule runs, the full-width and address-line
    // rules only convert spaces.
    bool followsImport = false;
};

// Binds the rule to the box for the box's lifetime. Binding a box twice
// replaces the earlier rule. `ctx` must outlive the box.
void bindRule(QLineEdit *box, RuleKind kind, AppContext &ctx, BindOptions options = {});
void bindRule(QPlainTextEdit *box, RuleKind kind, AppContext &ctx, BindOptions options = {});

// Binds every box that ruleTable() lists for `windowName` ("DAT", "Form3",
// "DATHNSH", "Form5"), found by objectName among the window's children.
// Returns the number of boxes bound; a listed box that is missing is skipped.
int bindWindowRules(QWidget *window, QStringView windowName, AppContext &ctx);

// The rule bound to a box, if any (for tests and for windows that check).
std::optional<RuleKind> boundRule(const QWidget *box);

} // namespace portome::entry
