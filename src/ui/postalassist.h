#pragma once
// The postal code lookups of the entry window and the addressee editor, with
// the window framework so that both can use them; in the namespace of the
// lookup logic (entry/postalindex.h).
//
// "住所検索" fills the address lines with the address of a complete code;
// "〒検索" finds the code of the address typed. Boxes already filled are
// never overwritten without a question; what a lookup found or missed is
// said quietly in the window's message label. Leaving the postal code box
// after changing it looks the address up too, but never asks: it fills only
// boxes that are still empty when the answer comes, else it says that
// "住所検索" can. Filled text always passes the boxes' input rules, so a
// lookup never draws their warnings.
//
// The index is built on a worker thread at the first window that offers the
// lookups; a lookup asked for before it is ready runs when it is. Without
// the dictionaries the buttons and the label are hidden.
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace portome {
struct AppContext;
namespace ui {
class FormWindow;
}
} // namespace portome

namespace portome::entry {

struct PostalPlace;
class PostalIndex;

// The window's controls that take part.
struct PostalControls {
    QLineEdit *code;         // the postal code box
    QLineEdit *line1, *line2, *line3;
    QLineEdit *name;         // gets an office's name when empty
    QPushButton *findAddress; // "住所検索"
    QPushButton *findCode;   // "〒検索"
    QLabel *message;         // the one-line message label
};

class PostalAssist : public QObject {
    Q_OBJECT
public:
    // Hides the buttons and the label when ctx.postal has no dictionaries;
    // else starts loading the index.
    PostalAssist(AppContext &ctx, ui::FormWindow &window, const PostalControls &controls);

    // "住所検索": the address of the code in the postal code box.
    void findAddress();
    // "〒検索": the code of the address in the address lines.
    void findCode();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Pending { None, AddressOnLeave, Address, Code };

    const PostalIndex *index();
    void lookUpAddress(bool onLeave);
    // unasked: the lookup on leaving the code box, which writes only into
    // empty boxes and asks nothing
    void fill(int code, const PostalPlace &place, bool unasked);
    bool holds(const PostalPlace &place) const;
    void indexReady();
    void say(const QString &text);
    int choose(const QString &caption, const QString &prompt, const QStringList &items);

    AppContext &ctx_;
    ui::FormWindow &window_;
    QLineEdit *code_;
    QLineEdit *lines_[3];
    QLineEdit *name_;
    QPushButton *findAddress_;
    QPushButton *findCode_;
    QLabel *label_;
    bool offered_ = false;
    Pending pending_ = Pending::None;
    QString pendingCode_;   // the postal code box when the pending lookup was asked
    QString message_;
};

} // namespace portome::entry
