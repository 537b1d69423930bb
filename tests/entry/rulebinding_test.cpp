/*
 * Tests that bindRule and bindWindowRules make Qt text boxes repair or refuse input, checking the
 * resulting text, the cursor position, the beeps and the message boxes that ScriptedMessages
 * records. init builds a fresh active window holding a line edit named Text3 and a plain text edit
 * named Text7, and points the shared AppContext at the scripted messages. Every box a test
 * provokes needs an OK answer queued with expect before the action that shows it; cleanup fails
 * the test if a queued answer was never used.
 */
#include "ui/appcontext.h"
#include "ui/rulebinding.h"
#include "support/scriptedmessages.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace portome;
using namespace portome::entry;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// Expected warning texts, compared word for word with what boxTexts returns.
const QString kQuoteMsg = u"半角のﾀﾞﾌﾞﾙｸｫｰﾃｰｼｮﾝは使用しないで下さい。"_s;
const QString kNameMsg = u"氏名は全角文字で記入して下さい！"_s;
const QString kKanaMsg =
    u"はがき印刷時に不具合が起こるため、カタカナを使用する場合は全角文字でお願いします。"_s;
const QString kLongMsg = u"1つのﾃｷｽﾄﾎﾞｯｸｽには、ｽﾍﾟｰｽも含めて15文字以内にして下さい。"_s;
// The refused character is passed whole, so a surrogate pair such as 𠮷 appears as one character in
// the message.
QString unsavableMsg(const QString &c)
{
    return u"「"_s + c + u"」は保存できない文字です。別の文字で記入して下さい！"_s;
}

// Types text as key presses, one character (a surrogate pair is one) each.
void type(QWidget *w, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate with a following unit becomes a two-unit key text, so 𠮷 arrives as one
        // key event; the loop step then skips its low surrogate.
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text.mid(i, len), Qt::NoModifier);
        i += len - 1;
    }
}

// Goes through the real clipboard so that the box's own paste path inserts at the cursor, unlike
// setText.
void paste(QLineEdit *box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    box->paste();
}

} // namespace

class RuleBindingTest : public QObject {
    Q_OBJECT

    ScriptedMessages messages;
    // Kept across tests: init resets only the list origin and the messages pointer.
    AppContext ctx;
    std::unique_ptr<QWidget> window;
    QLineEdit *line = nullptr;
    QPlainTextEdit *memo = nullptr;

    // A window with one single-line and one multi-line box, the first of
    // them focused in an active window.
    QLineEdit *boxWith(RuleKind kind, BindOptions options = {})
    {
        // Binds to the shared line edit created by init, so every call in one test binds the same
        // box.
        bindRule(line, kind, ctx, options);
        line->setFocus();
        return line;
    }

    QStringList boxTexts() const
    {
        QStringList out;
        for (const ShownBox &b : messages.boxes) {
            // Any box with another icon or other buttons is marked, so that comparing against the
            // plain message texts fails and shows which box was wrong.
            if (b.icon != ui::Icon::Warning || b.buttons != ui::Buttons::Ok)
                out << u"(not a warning with OK) "_s + b.text;
            else
                out << b.text;
        }
        return out;
    }

    void expectBoxes(int n)
    {
        // One OK answer per box the next action is expected to show.
        for (int i = 0; i < n; ++i)
            messages.expect(ui::Answer::Ok);
    }

private slots:
    void init()
    {
        messages.reset();
        // Reset every time because importedListOnlyConvertsSpaces changes the origin mid-test.
        ctx.workingList.origin = ListOrigin::PrintMenu;
        ctx.messages = &messages;
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        line = new QLineEdit(window.get());
        line->setObjectName(u"Text3"_s);
        memo = new QPlainTextEdit(window.get());
        memo->setObjectName(u"Text7"_s);
        layout->addWidget(line);
        layout->addWidget(memo);
        window->show();
        window->activateWindow();
        // Key events depend on focus, so the test stops in init if the window never becomes
        // active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup()
    {
        // Checked before the window is destroyed, so a missing box is reported against the test
        // that expected it.
        QVERIFY2(messages.allAnswered(), "a box the test expected was not shown");
        window.reset();
    }

    void spaceTypedInANameBecomesFullWidth()
    {
        QLineEdit *box = boxWith(RuleKind::FullWidthName);
        type(box, u"山田"_s);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(box->text(), u"山田　"_s);
        // Three characters: 山田 followed by the full-width space the typed space became.
        QCOMPARE(box->cursorPosition(), 3);
        QCOMPARE(messages.beeps, 0);
        QVERIFY(messages.boxes.isEmpty());
    }

    void nameAndSpacePastedMidText()
    {
        QLineEdit *box = boxWith(RuleKind::FullWidthName);
        // The half-width space inside the pasted name comes out full-width, with no beep and no
        // box.
        paste(box, u"山田 太郎"_s);
        QCOMPARE(box->text(), u"山田　太郎"_s);
        QCOMPARE(box->cursorPosition(), 3);
        QCOMPARE(messages.beeps, 0);
    }

    void letterTypedInANameEmptiesTheBox()
    {
        QLineEdit *box = boxWith(RuleKind::FullWidthName);
        type(box, u"山田"_s);
        expectBoxes(1);
        QTest::keyClicks(box, u"a"_s);
        // The whole box is emptied, not only the refused letter.
        QCOMPARE(box->text(), QString());
        QCOMPARE(boxTexts(), QStringList{kNameMsg});
        QCOMPARE(messages.beeps, 1);
    }

    // Each box is shown while the text box holds the text of that moment.
    void pastedKatakanaWarnsForEveryMatch()
    {
        QLineEdit *box = boxWith(RuleKind::AddressLine);
        QStringList seen;
        // Five OK answers, each with a hook that records the box text at the moment its box is
        // shown.
        for (int i = 0; i < 5; ++i) {
            messages.expect(ui::Answer::Ok);
            messages.onNextBox([&] { seen << box->text(); });
        }
        paste(box, u"ﾋﾞﾙ"_s);
        QCOMPARE(box->text(), QString());
        QCOMPARE(boxTexts(), QStringList(5, kKanaMsg));
        QCOMPARE(messages.beeps, 5);
        // The recorded texts lose one character per box until the box is empty, and the fifth box
        // sees ﾙ again before the text ends up empty.
        QCOMPARE(seen, (QStringList{u"ﾋﾞﾙ"_s, u"ﾞﾙ"_s, u"ﾙ"_s, u""_s, u"ﾙ"_s}));
    }

    void katakanaInsideALineLeavesAFullWidthSpace()
    {
        QLineEdit *box = boxWith(RuleKind::AddressLine);
        expectBoxes(1);
        box->setText(u"東京ｱ町"_s); // as a window fills its boxes on opening
        QCOMPARE(box->text(), u"東京　町"_s);
        // The cursor sits right after the full-width space that took the place of ｱ.
        QCOMPARE(box->cursorPosition(), 3);
        QCOMPARE(boxTexts(), QStringList{kKanaMsg});
    }

    void sixteenthCharacterIsCut()
    {
        QLineEdit *box = boxWith(RuleKind::AddressLine);
        // Fifteen full-width digits reach the limit exactly, so setting them shows no box.
        const QString fifteen = u"１２３４５６７８９０１２３４５"_s;
        box->setText(fifteen);
        QVERIFY(messages.boxes.isEmpty());
        box->end(false);
        expectBoxes(1);
        type(box, u"６"_s);
        QCOMPARE(box->text(), fifteen);
        // After the sixteenth character is refused, the cursor goes to the start.
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(boxTexts(), QStringList{kLongMsg});
    }

    void quoteTypedBetweenDigits()
    {
        QLineEdit *box = boxWith(RuleKind::Quote);
        box->setText(u"1234567"_s);
        box->setCursorPosition(3);
        expectBoxes(1);
        QTest::keyClicks(box, u"\""_s);
        // In a line edit the quote turns into a half-width space and the cursor moves to 0.
        QCOMPARE(box->text(), u"123 4567"_s);
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(boxTexts(), QStringList{kQuoteMsg});
    }

    void quoteAtTheEndOfAMemo()
    {
        bindRule(memo, RuleKind::Quote, ctx);
        memo->setFocus();
        type(memo, u"あした"_s);
        QTest::keyClick(memo, Qt::Key_Return);
        type(memo, u"電話"_s);
        expectBoxes(1);
        memo->insertPlainText(u"\""_s);
        // At the end of a memo the quote leaves nothing behind, and the line break is kept.
        QCOMPARE(memo->toPlainText(), u"あした\n電話"_s);
        QCOMPARE(memo->textCursor().position(), 0);
        QCOMPARE(boxTexts(), QStringList{kQuoteMsg});
        QCOMPARE(messages.beeps, 1);
    }

    void unsavableCharacterTypedIsRefused()
    {
        QLineEdit *box = boxWith(RuleKind::AddressLine);
        type(box, u"東京"_s);
        expectBoxes(1);
        // A surrogate pair, which type sends as one key event.
        type(box, u"𠮷"_s);
        QCOMPARE(box->text(), u"東京"_s);
        QCOMPARE(box->cursorPosition(), 2);
        QCOMPARE(boxTexts(), QStringList{unsavableMsg(u"𠮷"_s)});
        QCOMPARE(messages.beeps, 1);
    }

    void unsavableCharacterPastedIsRefused()
    {
        QLineEdit *box = boxWith(RuleKind::FullWidthName);
        expectBoxes(1);
        paste(box, u"山田😀太郎"_s);
        QCOMPARE(box->text(), u"山田太郎"_s);
        QCOMPARE(box->cursorPosition(), 2);
        QCOMPARE(boxTexts(), QStringList{unsavableMsg(u"😀"_s)});

        // Clears the recorded boxes so the memo half is compared on its own; its queued answer is
        // still checked by cleanup.
        messages.reset();
        bindRule(memo, RuleKind::Quote, ctx);
        expectBoxes(1);
        memo->insertPlainText(u"メモ😀"_s);
        QCOMPARE(memo->toPlainText(), u"メモ"_s);
        QCOMPARE(boxTexts(), QStringList{unsavableMsg(u"😀"_s)});
    }

    // The addressee editor: the list's origin is read each time the rule runs.
    void importedListOnlyConvertsSpaces()
    {
        QLineEdit *box = boxWith(RuleKind::AddressLine, BindOptions{true});
        // Changed after binding: with an imported list, half-width katakana stays, and only the
        // typed space becomes full-width.
        ctx.workingList.origin = ListOrigin::CsvImport;
        const QString imported = u"ﾄｳｷｮｳﾄﾐﾅﾄｸｼﾊﾞｺｳｴﾝ4ﾁｮｳﾒ"_s;
        box->setText(imported);
        QCOMPARE(box->text(), imported);
        box->end(false);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(box->text(), imported + u"　"_s);
        QVERIFY(messages.boxes.isEmpty());

        // The same binding follows the new origin at once and warns about katakana again.
        ctx.workingList.origin = ListOrigin::SearchWindow;
        expectBoxes(1);
        box->setText(u"東京ｱ町"_s);
        QCOMPARE(box->text(), u"東京　町"_s);
        QCOMPARE(boxTexts(), QStringList{kKanaMsg});
    }

    // The window's own handlers, connected after the rule, never find the
    // refused text in the box.
    void laterHandlersSeeTheRepairedText()
    {
        QLineEdit *box = boxWith(RuleKind::FullWidthName);
        QStringList seen;
        // Connected after bindRule, so this handler runs after the rule's own.
        connect(box, &QLineEdit::textChanged, this, [&] { seen << box->text(); });
        type(box, u"山"_s);
        expectBoxes(1);
        QTest::keyClicks(box, u"x"_s);
        QCOMPARE(box->text(), QString());
        QVERIFY(!seen.isEmpty());
        for (const QString &s : seen)
            QVERIFY2(!s.contains(u'x'), qPrintable(s));
        QCOMPARE(seen.last(), QString());
    }

    void bindingTwiceKeepsOneRule()
    {
        // The second binding replaces the first: boundRule reports FullWidthName, and ｱ gives the
        // name message, not the katakana one.
        bindRule(line, RuleKind::AddressLine, ctx);
        QLineEdit *box = boxWith(RuleKind::FullWidthName);
        QCOMPARE(boundRule(box), std::optional<RuleKind>(RuleKind::FullWidthName));
        expectBoxes(1);
        box->setText(u"ｱ"_s);
        QCOMPARE(box->text(), QString());
        QCOMPARE(boxTexts(), QStringList{kNameMsg});
    }

    void windowBindsTheBoxesOfItsTable()
    {
        QWidget dat;
        for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text8", "Text9",
                                 "Text10", "Text11"}) {
            auto *e = new QLineEdit(&dat);
            e->setObjectName(QString::fromLatin1(name));
        }
        auto *memoBox = new QPlainTextEdit(&dat);
        memoBox->setObjectName(u"Text7"_s);
        // The ten bound boxes are nine line edits plus the Text7 memo, since Text11 gets no rule.
        QCOMPARE(bindWindowRules(&dat, u"DAT", ctx), 10);
        QCOMPARE(boundRule(dat.findChild<QLineEdit *>(u"Text4"_s)), std::optional<RuleKind>(RuleKind::Reading));
        QCOMPARE(boundRule(dat.findChild<QLineEdit *>(u"Text10"_s)),
                 std::optional<RuleKind>(RuleKind::FullWidthJoint));
        QCOMPARE(boundRule(memoBox), std::optional<RuleKind>(RuleKind::Quote));
        QCOMPARE(boundRule(dat.findChild<QLineEdit *>(u"Text11"_s)), std::nullopt);

        expectBoxes(1);
        // Katakana in a Reading box empties it and shows the message for readings.
        dat.findChild<QLineEdit *>(u"Text4"_s)->setText(u"ヤマダ"_s);
        QCOMPARE(dat.findChild<QLineEdit *>(u"Text4"_s)->text(), QString());
        QCOMPARE(boxTexts(), QStringList{u"ふりがなは全角ひらがな文字で記入して下さい！"_s});
    }
};

// QTEST_MAIN creates the QApplication that the clipboard and the windows need.
QTEST_MAIN(RuleBindingTest)
#include "rulebinding_test.moc"
