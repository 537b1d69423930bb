/*
 * Carries out the start-up of a windowed run and owns the main menu, the data directory lock and
 * the card record keeper. start takes the single-instance handover, then makes and locks the data
 * directory, then removes what an interrupted save left behind. It then reads the settings, shows
 * the menu, loads the book with its repair questions, and loads the card record. It creates a
 * missing settings file last. A failing step calls stop(1), which marks the context as ending and
 * stores the exit code. start then returns false, and main returns exitCode() without entering the
 * event loop.
 */
#include "program.h"

#include "postaldata/japanpost.h"
#include "record/keeper.h"

#include "ui/appcontext.h"
#include "app/mainmenu.h"
#include "app/singleinstance.h"
#include "core/safesave.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <QDateTime>
#include <QLockFile>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace portome {

namespace {
QString nativePath(const DataDir &dir, const char *name)
{
    return QDir::toNativeSeparators(dir.file(QString::fromLatin1(name)));
}

// "3～5 行目、9 行目" for the lines salvaging skips.
QString lineRanges(const std::vector<LineRange> &ranges)
{
    // At most six ranges are named, and the rest are counted. For example, eight ranges list six
    // and add a count of 2.
    constexpr size_t kShown = 6;
    QStringList parts;
    for (size_t i = 0; i < ranges.size() && i < kShown; ++i) {
        const LineRange &r = ranges[i];
        // A range of one line, where first equals last, is written as a single line number.
        parts << (r.first == r.last ? u"%1 行目"_s.arg(r.first) : u"%1～%2 行目"_s.arg(r.first).arg(r.last));
    }
    QString text = parts.join(u"、"_s);
    if (ranges.size() > kShown)
        text += u"、ほか %1 か所"_s.arg(ranges.size() - kShown);
    return text;
}

// What PORTOME0.OLD can offer when the book is damaged.
struct Backup {
    bool exists = false;
    bool usable = false;
    int entries = 0;
    QString cause; // why it cannot be used
};

// A missing backup leaves exists false. A backup that cannot be read is marked existing but not
// usable, with the read error as its cause. A parsed backup is usable only when it loaded directly
// or was converted. Its entry count and the parser's cause are kept even when it is unusable.
Backup inspectBackup(const DataDir &dir)
{
    Backup b;
    const QString path = dir.file(QString::fromLatin1(kBookBackupFile));
    b.exists = pathExists(path);
    if (!b.exists)
        return b;
    const auto bytes = readWholeFile(path, &b.cause, kMaxBookBytes);
    if (!bytes)
        return b;
    AddressBook probe;
    const BookLoadResult r = parseAddressBook(*bytes, probe);
    b.usable = r.status == BookLoadStatus::Loaded || r.status == BookLoadStatus::Converted;
    b.entries = probe.entryCount;
    b.cause = r.cause;
    return b;
}
} // namespace

Program::Program(AppContext &ctx, InstanceChannel &channel) : ctx_(ctx), channel_(channel), navigator_(ctx) {}

Program::~Program()
{
    // menu_ is a QPointer, so this delete does nothing once the menu is already gone.
    delete menu_.data();
}

void Program::stop(int code)
{
    // ending makes MainMenu::closeEvent accept closes. stop does not leave the event loop itself;
    // start's false return does that before exec.
    ctx_.ending = true;
    exitCode_ = code;
    if (menu_)
        menu_->hide();
}

bool Program::start()
{
    // One copy only: a second start hands over before it touches any file
    if (!channel_.acquire([this] {
            // menu_ is still null if the request arrives before the menu has been built.
            if (menu_)
                menu_->bringCurrentWindowForward();
        })) {
        exitCode_ = 0;
        return false;
    }
    // the data directory given on the command line or the user's data
    // folder exists from the first start on
    if (!makeDataDir())
        return false;
    // A copy from another login session may have the same directory open:
    // it is refused before it reads or writes anything there.
    if (!lockDataDirectory())
        return false;
    // what a save cut off by a crash left behind
    removeLeftoverTemporaryFiles(ctx_.dir.path(), savedFileNames()
                                                      << QString::fromLatin1(record::kRecordFile)
                                                      << QString::fromLatin1(record::kRecordBackupFile)
                                                      << QString::fromLatin1(record::kDamagedRecordFile)
                                                      << QString::fromLatin1(media::kMediaSettingsFile)
                                                      << QString::fromLatin1(postaldata::kTownsFile)
                                                      << QString::fromLatin1(postaldata::kOfficesFile)
                                                      << QString::fromLatin1(postaldata::kInfoFile));

    ui::WaitCursor wait;

    // The settings, before the main menu is first shown (a missing file
    // is created only once the book is settled: a user who ends at the
    // question about the book finds the folder as it was)
    const SettingsLoadResult loaded = readSettingsFile(ctx_.dir);
    ctx_.settings = loaded.settings;
    ctx_.media = media::readMediaSettings(ctx_.dir);
    ctx_.settingsDamaged = loaded.damagedLines.has_value();

    // The main menu at its stored place, kept on the screen
    menu_ = new MainMenu(ctx_);
    ctx_.mainMenu = menu_;
    // The context's navigator is kept if one is already set; otherwise this Program's own is used.
    if (!ctx_.nav)
        ctx_.nav = &navigator_;
    // The stored position is in twips. placeOnScreen then pulls the menu back onto a visible
    // screen.
    ui::moveWindowTwips(menu_, ctx_.settings.top, ctx_.settings.left);
    ui::placeOnScreen(menu_);
    menu_->show();

    if (loaded.readError) {
        ctx_.messages->alert(menu_, ui::Icon::Warning, ui::Buttons::Ok,
                             u"設定ファイル %1 を読み込めませんでした。\n原因：%2\n\n"
                             "設定を初期値にして始めます。終了するときに、このファイルは今の設定で書き直されます。"_s
                                 .arg(nativePath(ctx_.dir, kSettingsFile), *loaded.readError));
    }
    if (loaded.damagedLines) {
        ctx_.messages->alert(
            menu_, ui::Icon::Warning, ui::Buttons::Ok,
            u"設定ファイル %1 の %2 は、ぽるとめの文字コード（Shift_JIS）で書かれていないため読めません。\n\n"
            "その設定は初期値にして始めます。終了するときに、設定ファイルを今の設定で書き直し、"
            "元のファイルは %3 として残します。"_s
                .arg(nativePath(ctx_.dir, kSettingsFile), *loaded.damagedLines,
                     QFileInfo(nextFreeName(ctx_.dir.file(QString::fromLatin1(kDamagedSettingsFile)))).fileName()));
    }

    // The address book, while the user sees the window and the hourglass
    if (!loadBook())
        return false;
    loadCardRecord();

    if (loaded.missing) {
        // A failure to create the settings file is reported, but start still succeeds.
        if (const auto failed = createMissingSettings(ctx_.dir)) {
            ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                                 u"設定ファイル %1 を作成できませんでした。\n原因：%2"_s.arg(
                                     nativePath(ctx_.dir, kSettingsFile), *failed));
        }
    }
    return true;
}

void Program::loadCardRecord()
{
    // Program owns the keeper, and the context only points at it.
    records_ = std::make_unique<record::RecordKeeper>(ctx_);
    ctx_.records = records_.get();
    // The handler uses menu_ as its context object, so it is disconnected once the menu is
    // destroyed.
    QObject::connect(records_.get(), &record::RecordKeeper::saveFailed, menu_, [this](const QString &cause) {
        ctx_.messages->alert(nullptr, ui::Icon::Error, ui::Buttons::Ok,
                             u"年賀状の記録 %1 に書き込めませんでした。\n原因：%2"_s.arg(
                                 nativePath(ctx_.dir, record::kRecordFile), cause));
    });
    const record::LoadedRecord loaded = records_->load();
    const QString rec = nativePath(ctx_.dir, record::kRecordFile);
    const QString keptAs =
        QFileInfo(nextFreeName(ctx_.dir.file(QString::fromLatin1(record::kDamagedRecordFile)))).fileName();
    QString fault, badLines;
    if (loaded.failure) {
        fault = u"原因：%1"_s.arg(*loaded.failure);
    } else if (!loaded.badLines.isEmpty()) {
        QStringList lines;
        for (const int line : loaded.badLines)
            lines << u"%1 行目"_s.arg(line);
        badLines = lines.join(u"、"_s);
        fault = u"%1 は読めません。"_s.arg(badLines);
    }
    // Nothing is reported when the record file exists and every line was read.
    if (!loaded.missing && fault.isEmpty())
        return;

    // what the last save replaced, offered where the file is gone or damaged
    const record::LoadedRecord backup = record::loadCardRecordBackup(ctx_.dir);
    // The backup is offered only when it is sound. Yes starts from it; No keeps what was loaded,
    // or no record at all if the file was missing.
    if (backup.sound()) {
        const int people = int(backup.record.entries().size());
        const QString question =
            loaded.missing
                ? u"年賀状の記録 %1 がありません。\n"
                  "このフォルダには、前回保存する前の記録 %2（%3 人分）があります。\n\n"
                  "どちらで始めますか？\n"
                  "［はい］%2 の記録で始めます。\n"
                  "［いいえ］記録なしで始めます（%2 はそのまま残します）。"_s.arg(rec, QString::fromLatin1(record::kRecordBackupFile))
                      .arg(people)
                : u"年賀状の記録 %1 は壊れています。\n%2\n\n"
                  "どちらで始めますか？\n"
                  "［はい］前回保存する前の記録 %3（%4 人分）で始めます。\n"
                  "［いいえ］読み取れた記録（%5 人分）で始めます。\n\n"
                  "どちらで始めても、壊れたファイルはそのまま %6 として残します。"_s
                      .arg(rec, fault, QString::fromLatin1(record::kRecordBackupFile))
                      .arg(people)
                      .arg(int(loaded.record.entries().size()))
                      .arg(keptAs);
        if (ctx_.messages->alert(menu_, ui::Icon::Warning, ui::Buttons::YesNo, question) != ui::Answer::Yes)
            return;
        // A failed write does not stop the run. The record starts from the backup's content, and
        // the write is tried again on the next change.
        if (const auto failed = records_->startFromBackup(backup)) {
            ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                                 u"年賀状の記録 %1 に書き込めませんでした。\n原因：%2\n\n"
                                 "記録は %3 の内容で始め、次に記録を変えたときにもう一度書き込みます。"_s.arg(
                                     rec, *failed, QString::fromLatin1(record::kRecordBackupFile)));
        }
        return;
    }
    // A missing record with no sound backup starts empty without any message.
    if (loaded.missing)
        return;
    // A complete read failure and individual unreadable lines get different messages. In both
    // cases, the run continues.
    const QString start = loaded.failure
                              ? u"年賀状の記録 %1 を読み込めませんでした。\n%2\n\n記録なしで始めます。"_s.arg(rec, fault)
                              : u"年賀状の記録 %1 の %2 は読めないため、除いて始めます。"_s.arg(rec, badLines);
    ctx_.messages->alert(menu_, ui::Icon::Warning, ui::Buttons::Ok,
                         start + u"\n記録を書き直すときに、元のファイルは %1 として残します。"_s.arg(keptAs));
}

bool Program::makeDataDir()
{
    const QString path = ctx_.dir.path();
    std::error_code ec;
    // The error_code overload reports failures in ec instead of throwing. An existing directory is
    // not an error.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
    // isDir also catches a path that exists as an ordinary file.
    if (!ec && QFileInfo(path).isDir())
        return true;
    // A file standing where the folder should be gets its own cause; any other failure is
    // described from ec.
    const QString cause = QFileInfo(path).exists() && !QFileInfo(path).isDir()
                              ? u"同じ名前のファイルがあります"_s
                              : describeErrno(ec.value());
    ctx_.messages->alert(nullptr, ui::Icon::Error, ui::Buttons::Ok,
                         u"データフォルダ %1 を作成できませんでした。\n原因：%2\n\nぽるとめを終了します。"_s.arg(
                             QDir::toNativeSeparators(path), cause));
    stop(1);
    return false;
}

bool Program::lockDataDirectory()
{
    const QString lockPath = ctx_.dir.file(QString::fromLatin1(kLockFile));
    lock_ = std::make_unique<QLockFile>(lockPath);
    // held for the whole run, however long: only a copy that is gone (a
    // crash) leaves a lock that another copy may take over
    lock_->setStaleLockTime(0);
    // A timeout of 0 means no waiting: the lock is taken at once or not at all.
    if (lock_->tryLock(0))
        return true;
    // Any error other than LockFailedError, such as a permission error, lets the run go on without
    // the lock.
    if (lock_->error() != QLockFile::LockFailedError) {
        // A directory where no lock can be made (read-only, say) cannot be
        // overwritten by a second copy either: run without the lock, and
        // let each save say why it fails.
        lock_.reset();
        return true;
    }
    qint64 pid = 0;
    QString host, app;
    // getLockInfo fails when the lock file does not yet name its owner.
    if (!lock_->getLockInfo(&pid, &host, &app)) {
        // A lock that names no owner: a copy that crashed (or lost power)
        // between making the file and writing it, or one making it at
        // this very moment. A moment later only the first is still so.
        if (lock_->tryLock(500))
            return true;
        if (!lock_->getLockInfo(&pid, &host, &app)) {
            // The file's time is read before the stale file is removed, for the notice below.
            const QDateTime made = QFileInfo(lockPath).lastModified();
            lock_->removeStaleLockFile();
            if (!lock_->tryLock(0)) {
                lock_.reset();
                return true; // as where no lock can be made
            }
            // The notice is shown only for a lock file older than 60 seconds. For example, a file
            // made 30 seconds ago is taken over silently.
            if (made.isValid() && made.secsTo(QDateTime::currentDateTime()) > 60) {
                ctx_.messages->alert(nullptr, ui::Icon::Information, ui::Buttons::Ok,
                                     u"前回のぽるとめが正しく終了しなかったため残っていた %1 を引き継ぎました。"_s.arg(
                                         nativePath(ctx_.dir, kLockFile)));
            }
            return true;
        }
    }
    // A lock held on another host can only be taken over when the user answers Yes. Any other
    // answer, or a failed removal or relock, stops the run with 1.
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        // Another computer sharing the folder, or this one under an older
        // name: only the user can tell.
        const ui::Answer answer = ctx_.messages->alert(
            nullptr, ui::Icon::Warning, ui::Buttons::YesNoSafe,
            u"住所録ファイル %1 は、ほかのコンピューター「%2」のぽるとめ（プロセス番号 %3）で使用中になっています。\n\n"
            "そのコンピューターでぽるとめが動いているなら、［いいえ］を選んで、"
            "そちらを終了してから起動して下さい。同じ住所録を二つのぽるとめで同時に開くと、互いの変更を上書きしてしまいます。\n"
            "このコンピューターの名前が変わっただけなど、どこでも使われていないことが確かなら、［はい］で引き継いで始めます。\n\n"
            "引き継ぎますか？"_s
                .arg(nativePath(ctx_.dir, kBookFile), host)
                .arg(pid));
        if (answer == ui::Answer::Yes && lock_->removeStaleLockFile() && lock_->tryLock(0))
            return true;
        lock_.reset();
        stop(1);
        return false;
    }
    // This is reached when the holder names this host or no host. This copy holds nothing, so it
    // drops the lock object and ends with 1.
    const QString holder = u"\n（%1 で動いているぽるとめ、プロセス番号 %2）"_s.arg(host).arg(pid);
    lock_.reset();
    ctx_.messages->alert(nullptr, ui::Icon::Error, ui::Buttons::Ok,
                         u"住所録ファイル %1 は、ほかのぽるとめで使用中です。%2\n\n"
                         "同じ住所録を二つのぽるとめで同時に開くと、互いの変更を上書きしてしまいます。"
                         "使用中のぽるとめを終了してから、もう一度起動して下さい。\n\n"
                         "このぽるとめは、何も変更せずに終了します。"_s
                             .arg(nativePath(ctx_.dir, kBookFile), holder));
    stop(1);
    return false;
}

bool Program::loadBook(bool repaired)
{
    const BookLoadResult r = loadAddressBook(ctx_.dir, ctx_.book);
    // bookUnsaved is cleared on every load, including the reload after a repair.
    ctx_.bookUnsaved = false;
    switch (r.status) {
    case BookLoadStatus::Loaded:
    case BookLoadStatus::Created:
        ctx_.bookConverted = false;
        return true;
    case BookLoadStatus::Converted:
        ctx_.bookConverted = true;
        return true;
    case BookLoadStatus::WriteFailed:
        // A write failure while loading is reported, but the run continues with the book in
        // memory.
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"住所録ファイル %1 を書き込めませんでした。\n原因：%2"_s.arg(
                                 nativePath(ctx_.dir, kBookFile), r.cause));
        return true;
    case BookLoadStatus::TooMany:
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"ぽるとめは、1500件分までの住所録しか対応できません！"_s);
        stop(1);
        return false;
    case BookLoadStatus::BackupOnly:
        // After a repair, repaired is true, so BackupOnly and Damaged fall through to Unreadable.
        // A second failure ends the run instead of asking again.
        if (!repaired)
            return offerBackup(r.backupEntries);
        [[fallthrough]];
    case BookLoadStatus::Damaged:
        if (!repaired)
            return offerDamaged(r.cause);
        [[fallthrough]];
    case BookLoadStatus::Unreadable:
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"住所録ファイル %1 を読み込めませんでした。\n原因：%2\n\nぽるとめを終了します。"_s
                                 .arg(nativePath(ctx_.dir, kBookFile), r.cause));
        stop(1);
        return false;
    }
    // Reached only for a status this switch does not list.
    return true;
}

bool Program::offerBackup(int entries)
{
    const ui::Answer answer = ctx_.messages->alert(
        menu_, ui::Icon::Warning, ui::Buttons::YesNoCancel,
        u"住所録ファイル %1 がありません。\n"
        "このフォルダには、前回保存する前の住所録 PORTOME0.OLD（%2 件）があります。\n\n"
        "どちらで始めますか？\n"
        "［はい］PORTOME0.OLD の %2 件で始めます。\n"
        "［いいえ］新しい空の住所録で始めます（PORTOME0.OLD はそのまま残します）。\n"
        "［キャンセル］ファイルには何も手を付けずに、ぽるとめを終了します。"_s
            .arg(nativePath(ctx_.dir, kBookFile))
            .arg(entries));
    // Cancel, or closing the question without an answer, stops with 1 and leaves the files
    // untouched.
    if (answer != ui::Answer::Yes && answer != ui::Answer::No) {
        stop(1);
        return false;
    }
    std::optional<QString> failed;
    {
        ui::WaitCursor wait;
        // Yes starts from the backup, and No creates an empty book. Both return an error text only
        // on failure.
        failed = answer == ui::Answer::Yes ? startFromBackup(ctx_.dir) : createEmptyBook(ctx_.dir);
    }
    if (failed) {
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"住所録ファイル %1 を作成できませんでした。\n原因：%2\n\nぽるとめを終了します。"_s.arg(
                                 nativePath(ctx_.dir, kBookFile), *failed));
        stop(1);
        return false;
    }
    // The book is reloaded with repaired set, so a book still unusable ends the run.
    return loadBook(true);
}

bool Program::offerDamaged(const QString &cause)
{
    const QString dat = nativePath(ctx_.dir, kBookFile);
    // The damaged file is read again without a cause, only to salvage what it holds.
    const auto bytes = readWholeFile(ctx_.dir.file(QString::fromLatin1(kBookFile)), nullptr, kMaxBookBytes);
    // A file that cannot be read salvages an empty book, so kept is 0.
    SalvagedBook salvage = bytes ? salvageAddressBook(*bytes) : SalvagedBook{};
    const int kept = salvage.book.entryCount;
    const Backup backup = inspectBackup(ctx_.dir);
    const QString keptAs = QFileInfo(nextDamagedBookName(ctx_.dir)).fileName();

    QString salvageChoice;
    if (!bytes)
        salvageChoice = u"空の住所録で始めます（壊れたファイルは読めないため）。"_s;
    else if (kept == 0)
        salvageChoice = u"空の住所録で始めます（読み取れる記録がないため）。"_s;
    else if (salvage.skipped.empty())
        salvageChoice = u"壊れたファイルから読み取れた %1 件で始めます。"_s.arg(kept);
    else
        salvageChoice = u"壊れたファイルから読み取れた %1 件で始めます（読み飛ばす行：%2）。"_s.arg(kept).arg(
            lineRanges(salvage.skipped));
    const QString head = u"住所録ファイル %1 は壊れているため、このままでは読み込めません。\n原因：%2\n\n"_s.arg(dat, cause);

    ui::Answer answer;
    bool fromBackup = false;
    // A usable backup gives a three-way choice. Otherwise Yes means salvage and No means quit.
    if (backup.usable) {
        answer = ctx_.messages->alert(
            menu_, ui::Icon::Warning, ui::Buttons::YesNoCancel,
            head
                + u"どちらで始めますか？\n"
                  "［はい］前回保存する前の住所録 PORTOME0.OLD（%1 件）で始めます。\n"
                  "［いいえ］%2\n"
                  "［キャンセル］ファイルには何も手を付けずに、ぽるとめを終了します。\n\n"
                  "どちらで始めても、壊れたファイルはそのまま %3 として残します。"_s
                      .arg(QString::number(backup.entries), salvageChoice, keptAs));
        // Only Yes takes the backup; No takes the salvaged book.
        fromBackup = answer == ui::Answer::Yes;
        if (answer != ui::Answer::Yes && answer != ui::Answer::No) {
            stop(1);
            return false;
        }
    } else {
        const QString backupNote =
            backup.exists ? u"前回保存する前の住所録 PORTOME0.OLD も壊れているため使えません（%1）。\n"_s.arg(backup.cause)
                          : u"前回保存する前の住所録 PORTOME0.OLD はありません。\n"_s;
        answer = ctx_.messages->alert(
            menu_, ui::Icon::Warning, ui::Buttons::YesNo,
            head + backupNote
                + u"\nどうしますか？\n［はい］%1壊れたファイルはそのまま %2 として残します。\n"
                  "［いいえ］ファイルには何も手を付けずに、ぽるとめを終了します。"_s
                      .arg(salvageChoice, keptAs));
        if (answer != ui::Answer::Yes) {
            stop(1);
            return false;
        }
    }

    BookRepair repair;
    {
        ui::WaitCursor wait;
        // replaceDamagedBook is given the salvaged book, which may be empty.
        repair = fromBackup ? restoreBookFromBackup(ctx_.dir) : replaceDamagedBook(ctx_.dir, salvage.book);
    }
    if (repair.failure) {
        ctx_.messages->alert(menu_, ui::Icon::Error, ui::Buttons::Ok,
                             u"住所録ファイル %1 を直せませんでした。\n原因：%2\n\nぽるとめを終了します。"_s.arg(
                                 dat, *repair.failure));
        stop(1);
        return false;
    }
    return loadBook(true);
}

} // namespace portome
