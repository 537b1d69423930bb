// The import and export dialog's "OK": reading the chosen file into the
// working list, or writing the working list to the chosen file.
#include "csv/csvexport.h"
#include "csv/csvimport.h"
#include "csv/exchangedialog.h"
#include "csv/folders.h"

#include "ui/appcontext.h"
#include "core/characters.h"
#include "core/codec.h"
#include "core/safesave.h"
#include "core/settings.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QFileInfo>
#include <QLineEdit>

#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace portome::csv {

namespace {

const QString kBadImportFieldCount = u"1ﾚｺｰﾄﾞの項目数には3以上20以下の数字を入力してください。"_s;
const QString kBadExportFieldCount = u"1ﾚｺｰﾄﾞの項目数には5以上20以下の数字を入力してください。"_s;
const QString kShortRecord = u"1ﾚｺｰﾄﾞの項目数が不正か、またはCSV形式以外のﾌｧｲﾙが選択されています。"_s;
const QString kOverwrite = u"はすでに存在します。上書きしますか？"_s;

// The boxes that stand for no one file: empty, or a pattern such as "*.CSV".
std::optional<QString> notAFileName(const QString &name, bool saving)
{
    // The second line of every name message depends on whether a file is being saved or read.
    const QString what = saving ? u"保存するファイルの名前を入力して下さい。"_s
                                : u"ファイルの一覧から読み込むファイルを選んで下さい。"_s;
    // A name of spaces only counts as no name at all.
    if (name.trimmed().isEmpty())
        return u"ファイル名が入力されていません。\n"_s + what;
    // Checked after emptiness, so "*.CSV" gets the wildcard message and not the empty one.
    if (hasWildcard(name))
        return u"「%1」はファイル名ではありません（「*」や「?」は使えません）。\n"_s.arg(name) + what;
    return std::nullopt;
}

// Why a file cannot be read, or nullopt with its bytes in out.
std::optional<QString> readFile(const QString &path, QByteArray &out)
{
    // The checks run in order (exists, is a folder, readable, then read), so each case gets its
    // own message before any bytes are read.
    const QFileInfo info(path);
    if (!info.exists())
        return u"ファイル「%1」が見つかりません。\nファイル名とディレクトリを確かめて下さい。"_s.arg(path);
    if (info.isDir())
        return u"「%1」はフォルダです。\n読み込むCSVファイルを選んで下さい。"_s.arg(path);
    // errno is read straight after the failed access() call, before any other call can change it.
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
        return u"ファイル「%1」を読み込めません。\n原因：%2"_s.arg(path, describeErrno(errno));
    QString cause;
    // The read is capped at kMaxCsvFileBytes, and on failure readWholeFile fills cause with the
    // reason shown to the user.
    auto bytes = readWholeFile(path, &cause, kMaxCsvFileBytes);
    if (!bytes)
        return u"ファイル「%1」を読み込めません。\n原因：%2"_s.arg(path, cause);
    // out is assigned only on success, so a caller never sees partial bytes.
    out = std::move(*bytes);
    return std::nullopt;
}

QString importFailureText(const ImportResult &r, const QString &path, const CsvMapping &m)
{
    // Each import failure has its own text; None gives the empty string, but importCsv calls this
    // only when the failure is not None.
    switch (r.failure) {
    case ImportFailure::NotText:
        return u"ファイル「%1」の文字を読み取れません。\n"
               "Shift_JIS（コードページ932）か UTF-8 で保存されたCSVファイルを選んで下さい。"_s.arg(path);
    case ImportFailure::BadFieldCount:
        return kBadImportFieldCount;
    case ImportFailure::ShortRecord:
        return kShortRecord;
    case ImportFailure::TooManyRecords:
        // arg(path) fills %1, and the next arg fills both %2 places with the record limit.
        return u"ファイル「%1」には%2件を超えるレコードがあります。\nインポートできるのは%2件までです。"_s.arg(path).arg(
            kMaxImportRecords);
    case ImportFailure::PositionBeyondRecord:
        // The message shows the rounded position from the mapping and the field count that the
        // import itself used.
        return u"%1の位置（%2番目）が、１レコードの項目数（%3）を超えています。\n"
               "%1の位置には0から%3までの数字を入力して下さい。"_s.arg(itemCaption(r.item))
            .arg(m.position(r.item))
            .arg(r.fieldsPerRecord);
    case ImportFailure::Flaw:
        return u"ファイル「%1」の %2 行目は、CSVの項目として読み取れません"
               "（引用符 \" の後ろや、引用符で囲まれていない項目の中に \" があります）。\n"
               "このままでは文字が欠けるため、インポートしません。ファイルのその行を直して下さい。"_s.arg(path)
            .arg(r.flawLine);
    case ImportFailure::None:
        break;
    }
    return {};
}

// The question when imported text holds characters the book cannot: each
// entry, item and character, then what the answers do.
QString unsavableQuestion(const std::vector<UnsavableItem> &items, const std::vector<WorkingEntry> &entries)
{
    // At most 12 places are listed, and the rest are summed up: 15 items give 12 lines and
    // "ほか3か所".
    constexpr size_t kShown = 12;
    QStringList lines;
    for (size_t k = 0; k < items.size() && k < kShown; ++k) {
        const UnsavableItem &u = items[k];
        lines << u"%1件目「%2」の%3：%4"_s.arg(u.entry + 1)
                     .arg(entries[size_t(u.entry)].name, itemCaption(u.item), u.characters);
    }
    if (items.size() > kShown)
        lines << u"ほか%1か所"_s.arg(items.size() - kShown);
    QString examples;
    for (const UnsavableItem &u : items) {
        // Iterates by character rather than by code unit, so surrogate pairs stay whole. The 24
        // limit is checked before each example is added, so the text can end a little past it.
        // Repeated characters are shown once.
        for (qsizetype k = 0; k < characterCount(u.characters) && examples.size() < 24; ++k) {
            const QString c = characterAt(u.characters, k);
            const QString example = c + u"→"_s + withSavableForms(c);
            if (!examples.contains(example))
                examples += (examples.isEmpty() ? QString() : u"、"_s) + example;
        }
    }
    return u"次の宛名には、はがきの宛名データに保存できない文字があります。\n\n%1\n\n"
           "「はい」：よく似た文字か「〓」に置き換えて読み込みます（%2）。\n"
           "「いいえ」：これらの宛名を除いて読み込みます。\n"
           "「キャンセル」：読み込みをやめます。"_s.arg(lines.join(u'\n'), examples);
}

// Why the file cannot be written, checked before anything is written.
std::optional<QString> unwritable(const QString &path)
{
    // The order of checks sets which reason the user sees: a folder as target, then an existing
    // read-only file, then a missing folder, then a folder that cannot be written.
    const QFileInfo target(path);
    if (target.isDir())
        return u"「%1」はフォルダです。\n別のファイル名を入力して下さい。"_s.arg(path);
    if (target.exists()) {
        // a file without any write permission is read-only to everyone,
        // however the file system would let it be replaced
        // (the mode's bits; the "user" permission says what this process may do)
        const bool noWriteBits =
            !(target.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
        if (noWriteBits || ::access(QFile::encodeName(path).constData(), W_OK) != 0)
            return u"ファイル「%1」に書き込めません。\n原因：読み取り専用のファイルです。"_s.arg(path);
    }
    // The folder is the target's absolute directory, so a relative typed path is checked where it
    // would land.
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return u"ファイル「%1」を保存できません。\n原因：フォルダ「%2」が見つかりません。"_s.arg(path, folder.filePath());
    // errno from access() picks the reason: EROFS for a read-only drive, EACCES or EPERM for
    // missing permission, and anything else through describeErrno.
    if (::access(QFile::encodeName(folder.filePath()).constData(), W_OK) != 0) {
        if (errno == EROFS)
            return u"ファイル「%1」を保存できません。\n原因：フォルダ「%2」は読み取り専用のドライブにあります。"_s.arg(
                path, folder.filePath());
        if (errno == EACCES || errno == EPERM)
            return u"ファイル「%1」を保存できません。\n原因：フォルダ「%2」には書き込みが許可されていません。"_s.arg(
                path, folder.filePath());
        return u"ファイル「%1」を保存できません。\n原因：%2"_s.arg(path, describeErrno(errno));
    }
    return std::nullopt;
}

} // namespace

// Imports the typed file into the working list and opens the print preview with it.
void ExchangeDialog::importCsv()
{
    // the working list belongs to an open preview until it closes
    if (ctx_.nav->previewOpen()) {
        ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok,
                             u"はがき印刷の画面が開いています。\nその画面を閉じてから、インポートして下さい。"_s);
        return;
    }
    WorkingList &list = ctx_.workingList;
    // The list is cleared before anything is read, so any failure or a cancel below leaves the
    // working list empty.
    list.clear();
    const QString name = ui_.Text1->text();
    // A bare name is taken in the chooser's current directory, and a full path stands as typed.
    const QString path = typedPath(chooser_->directory(), name);
    const CsvMapping m = mapping();
    // Each step runs only when the one before it passed, and the first failure found is the one
    // shown by fail().
    std::optional<QString> failure = notAFileName(name, false);
    ImportResult result;
    if (!failure) {
        // The wait cursor lasts only while reading and parsing, and it is gone before any message
        // box appears.
        ui::WaitCursor wait;
        QByteArray bytes;
        failure = readFile(path, bytes);
        if (!failure) {
            result = importEntries(bytes, m);
            if (result.failure != ImportFailure::None)
                failure = importFailureText(result, path, m);
        }
    }
    if (failure) {
        fail(*failure);
        return;
    }
    // nothing the working files cannot hold goes in unasked
    if (const auto unsavable = unsavableItems(result.entries); !unsavable.empty()) {
        const ui::Answer answer = ctx_.messages->alert(this, ui::Icon::Warning, ui::Buttons::YesNoCancel,
                                                       unsavableQuestion(unsavable, result.entries));
        if (answer == ui::Answer::Yes)
            useSavableForms(result.entries);
        else if (answer == ui::Answer::No)
            leaveOut(result.entries, unsavable);
        else
            return;
        if (result.entries.empty()) {
            ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok,
                                 u"読み込める宛名がありませんでした。"_s);
            return;
        }
    }
    // Told only after the import has otherwise succeeded, with the count of entries whose quotes
    // were replaced.
    if (result.quotedEntries > 0) {
        ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok,
                             u"%1件の宛名にある引用符「\"」は、全角の「＂」にして読み込みました"
                             "（宛名データには半角の「\"」を保存できません）。"_s.arg(result.quotedEntries));
    }

    ui::WaitCursor wait;
    // Nothing is committed to the working list until every check and question has passed.
    list.entries = std::move(result.entries);
    list.origin = ListOrigin::CsvImport;
    const QString title = QFileInfo(path).fileName();
    list.title = title;
    // The mapping is stored only for an import that succeeded.
    storeMapping();
    // Without a main menu the preview opens at top 0, left 0; with one, it opens above the menu's
    // place and the menu is hidden.
    double top = 0, left = 0;
    if (QWidget *menu = ctx_.mainMenu) {
        const ui::WindowPlace at = ui::previewPlaceAbove(ui::placeOf(menu));
        top = at.top;
        left = at.left;
        menu->hide();
    }
    done_ = true;
    close();
    ctx_.nav->openPreview(u"はがき印刷（"_s + title + u"）"_s, title, top, left);
}

// Writes the working list to the typed file after checks and questions, replacing an existing file
// whole.
void ExchangeDialog::exportCsv()
{
    auto *nameBox = ui_.Text1;
    const QString typed = nameBox->text();
    if (const auto bad = notAFileName(typed, true)) {
        fail(*bad);
        return;
    }
    // the name a file already goes by, letters in any case: saving replaces
    // that file instead of putting a second one beside it
    chooser_->refreshFiles();
    const QFileInfo typedFile(typedPath(chooser_->directory(), typed));
    const QString folder = typedFile.absolutePath();
    // A name typed with a path into another folder is matched against that folder's full listing,
    // hidden files included. For example, typing "list.csv" where "LIST.CSV" exists saves to
    // LIST.CSV and asks about that file.
    const QString existing = sameNameIgnoringCase(
        folder == chooser_->directory() ? chooser_->allFiles()
                                        : matchingFiles(folder, QString::fromLatin1(kAllPattern), true),
        typedFile.fileName());
    const QString name = existing.isEmpty() ? typedFile.fileName() : existing;
    const QString path = joinPath(folder, name);
    // a file or folder that cannot be written is said before any question
    if (const auto why = unwritable(path)) {
        fail(*why);
        return;
    }
    // Asks when a case-insensitive match was found or the exact path exists; any answer but Yes
    // stops the save with nothing written.
    if (!existing.isEmpty() || QFileInfo::exists(path)) {
        const ui::Answer answer =
            ctx_.messages->alert(this, ui::Icon::Warning, ui::Buttons::YesNo, name + kOverwrite);
        if (answer != ui::Answer::Yes)
            return;
    }
    auto *fields = box(kMappedItems);
    // A field count below kMinExportFields is raised to it in the box itself before the mapping is
    // read, so the box shows the value used.
    if (leadingNumber(fields->text()) < kMinExportFields)
        fields->setText(QString::number(kMinExportFields));

    // everything is checked before the file is touched; the old file is
    // replaced whole or not at all
    const CsvMapping m = mapping();
    // All bytes are built in memory first, so an encoding failure stops the save before the file
    // is touched.
    const ExportResult out = exportBytes(ctx_.workingList.entries, m);
    if (out.failure == ExportFailure::BadFieldCount) {
        fail(kBadExportFieldCount);
        return;
    }
    if (out.failure == ExportFailure::Unencodable) {
        // An entry index below 0 means no single entry can be named, and the general message is
        // shown.
        const WorkingEntry *e = out.entry >= 0 ? &ctx_.workingList.entries[size_t(out.entry)] : nullptr;
        fail(e ? u"%1番目の宛名「%2」の%3に、ファイルに書けない文字「%4」があります。\n"
                 "宛名データの編集でこの文字を直してから保存して下さい。"_s.arg(out.entry + 1)
                     .arg(e->name, itemCaption(out.item), out.characters)
               : u"ファイルに書けない文字があるため、保存できません。"_s);
        return;
    }
    // Taken before writing, so the failure message can say whether an older file still exists.
    const bool replacing = QFileInfo::exists(path);
    std::optional<QString> failed;
    {
        ui::WaitCursor wait;
        failed = writeFileSafely(path, out.bytes);
    }
    if (failed) {
        fail(u"ファイル「%1」を保存できませんでした。%2\n原因：%3"_s.arg(
            path, replacing ? u"元のファイルはそのまま残っています。"_s : QString(), *failed));
        return;
    }
    // The mapping is kept and listSaved is emitted only after a successful write, and both happen
    // before the dialog closes.
    storeMapping();
    done_ = true;
    emit listSaved();
    close();
}

} // namespace portome::csv
