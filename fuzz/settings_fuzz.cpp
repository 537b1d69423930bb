// The settings reader: what is read is written and read again as the same
// settings; the values stay within what the program can use; a file too
// large to read is left as it was.
#include "core/codec.h"
#include "core/settings.h"
#include "fuzzcheck.h"

using namespace portome;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const DataDir dir = fuzz::scratchDir();
    const QString path = dir.file(QString::fromLatin1(kSettingsFile));
    fuzz::writeFile(path, bytes);
    const SettingsLoadResult first = loadSettings(dir);
    FUZZ_CHECK(!first.createError);
    FUZZ_CHECK(fuzz::readFile(path) == bytes); // reading never writes
    const Settings &s = first.settings;
    FUZZ_CHECK(s.senderMode >= 0 && s.senderMode <= 2);
    FUZZ_CHECK(s.senderNo >= 0 && s.senderNo <= 5);
    for (const auto v : s.inpf)
        FUZZ_CHECK(v >= 0 && v <= kMaxInputField);
    FUZZ_CHECK(s.font.size() <= kMaxSettingsName);
    for (const QString &name : s.checkNames)
        FUZZ_CHECK(name.size() <= kMaxSettingsName);

    // whatever was read, the settings can be written again (a line the
    // code page cannot hold took its default)
    FUZZ_CHECK(!saveSettings(dir, s, first.damagedLines ? OldSettings::KeepDamaged : OldSettings::Replace));
    if (first.damagedLines)
        FUZZ_CHECK(fuzz::readFile(dir.file(QString::fromLatin1(kDamagedSettingsFile))) == bytes);
    const SettingsLoadResult second = loadSettings(dir);
    FUZZ_CHECK(!second.readError);
    QStringList expected = settingsLines(s);
    // a directory name the code page cannot hold is left out, on purpose
    if (!isCp932Encodable(expected[17]))
        expected[17] = QStringLiteral("INPDIR=");
    FUZZ_CHECK(settingsLines(second.settings) == expected);
    return 0;
}
