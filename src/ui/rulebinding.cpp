/*
 * Attaches an input rule to a line box or a plain-text box through a RuleBinder child, found again
 * by its object name. Each text change runs applyRule; when the rule replaced something, play
 * shows each refusal while the box holds the text of that moment, then sets the repaired text and
 * caret. The busy flag keeps those settings from running the rule again. bindWindowRules walks
 * ruleTable() for one window's boxes.
 */
#include "ui/rulebinding.h"

#include "ui/appcontext.h"
#include "ui/messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace portome::entry {

namespace {

// The object name marks a binder among the box's children; binderOf searches by it and then checks
// the type.
const QString kBinderName = u"portome_inputrule"_s;

// Lives as a child of the box it guards; deleting it ends the binding.
class RuleBinder : public QObject {
public:
    RuleBinder(QWidget *box, RuleKind kind, AppContext &ctx, BindOptions options)
        : QObject(box), kind(kind), ctx(&ctx), options(options)
    {
        setObjectName(kBinderName);
    }

    RuleOptions ruleOptions() const
    {
        RuleOptions o;
        // Decided at each run, not at binding, so a list imported after the window opened changes
        // the rules at once.
        o.importedList = options.followsImport && ctx->workingList.origin == ListOrigin::CsvImport;
        return o;
    }

    RuleKind kind;
    AppContext *ctx;
    BindOptions options;
    bool busy = false; // the binding itself is setting the box's text
};

RuleBinder *binderOf(const QWidget *box)
{
    for (QObject *o : box->children())
        if (o->objectName() == kBinderName)
            if (auto *b = dynamic_cast<RuleBinder *>(o))
                return b;
    return nullptr;
}

RuleBinder *newBinder(QWidget *box, RuleKind kind, AppContext &ctx, BindOptions options)
{
    // Deleting the earlier binder also drops its textChanged connection, since the lambda's
    // context object is gone, so a box bound twice runs only the new rule.
    delete binderOf(box);
    return new RuleBinder(box, kind, ctx, options);
}

// Shows the refusals in order, each while the box holds the text it held at
// that moment, then gives the box its final text and caret. `show` sets a
// text without telling anyone; `settle` sets the final one normally.
template <class Show, class Settle>
void play(RuleBinder *b, QWidget *box, const RuleResult &r, Show show, Settle settle)
{
    // While busy, the handlers return at once: settle emits textChanged, and without the flag the
    // rule would run again on its own repair.
    b->busy = true;
    for (const Refusal &f : r.refusals) {
        show(f.boxText);
        if (b->ctx->messages)
            b->ctx->messages->alert(box->window(), f.icon, f.buttons, f.text);
    }
    settle(r.text, r.caret);
    b->busy = false;
}

} // namespace

void bindRule(QLineEdit *box, RuleKind kind, AppContext &ctx, BindOptions options)
{
    RuleBinder *b = newBinder(box, kind, ctx, options);
    QObject::connect(box, &QLineEdit::textChanged, b, [b, box] {
        if (b->busy)
            return;
        const RuleResult r = applyRule(b->kind, box->text(), box->cursorPosition(), b->ruleOptions());
        if (!r.replaced)
            return;
        play(
            b, box, r,
            [box](const QString &t) {
                if (box->text() != t) {
                    // Blocked, so neither this binding nor the window's own handlers see the
                    // passing text.
                    const QSignalBlocker quiet(box);
                    box->setText(t);
                }
            },
            [box](const QString &t, int caret) {
                box->setText(t);
                box->setCursorPosition(caret);
            });
    });
}

void bindRule(QPlainTextEdit *box, RuleKind kind, AppContext &ctx, BindOptions options)
{
    RuleBinder *b = newBinder(box, kind, ctx, options);
    QObject::connect(box, &QPlainTextEdit::textChanged, b, [b, box] {
        if (b->busy)
            return;
        const RuleResult r =
            applyRule(b->kind, box->toPlainText(), box->textCursor().position(), b->ruleOptions());
        if (!r.replaced)
            return;
        const auto placeCaret = [box](int caret) {
            QTextCursor c = box->textCursor();
            // characterCount includes the final paragraph separator, so the last valid position is
            // one less; a caret past the new text's end is pulled back to it.
            c.setPosition(qMin(caret, box->document()->characterCount() - 1));
            box->setTextCursor(c);
        };
        play(
            b, box, r,
            [box](const QString &t) {
                if (box->toPlainText() != t) {
                    const QSignalBlocker quiet(box);
                    box->setPlainText(t);
                }
            },
            [box, placeCaret](const QString &t, int caret) {
                box->setPlainText(t);
                placeCaret(caret);
            });
    });
}

int bindWindowRules(QWidget *window, QStringView windowName, AppContext &ctx)
{
    int bound = 0;
    for (const BoxRule &r : ruleTable()) {
        if (windowName != QLatin1StringView(r.window))
            continue;
        const QString name = QString::fromLatin1(r.box);
        const BindOptions options{r.followsImport};
        // A listed name found as neither kind of box is skipped and not counted.
        if (auto *line = window->findChild<QLineEdit *>(name)) {
            bindRule(line, r.kind, ctx, options);
            ++bound;
        } else if (auto *memo = window->findChild<QPlainTextEdit *>(name)) {
            bindRule(memo, r.kind, ctx, options);
            ++bound;
        }
    }
    return bound;
}

std::optional<RuleKind> boundRule(const QWidget *box)
{
    if (const RuleBinder *b = binderOf(box))
        return b->kind;
    return std::nullopt;
}

} // namespace portome::entry
