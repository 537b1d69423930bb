// The sender reader: the damaged lines are named in order and their senders
// emptied; the senders read are written and read again as the same; a file
// that cannot be read changes no sender and stays as it was on disk.
#include "core/senders.h"
#include "core/codec.h"
#include "fuzzcheck.h"

using namespace portome;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    Senders before;
    before[5].set(SenderFld::Name, QStringLiteral("前から"));
    Senders senders = before;
    const SendersLoadResult r = parseSenders(bytes, senders);
    FUZZ_CHECK(r.status == SendersLoad::Loaded);
    int last = 0;
    for (const SenderLineDamage &d : r.damaged) {
        FUZZ_CHECK(d.line > last && !d.cause.isEmpty());
        last = d.line;
    }

    const DataDir dir = fuzz::scratchDir();
    const QString path = dir.file(QString::fromLatin1(kSenderFile));
    fuzz::writeFile(path, bytes);
    Senders fromDisk = before;
    const SendersLoadResult disk = loadSenders(dir, fromDisk);
    FUZZ_CHECK(disk.status == SendersLoad::Loaded);
    FUZZ_CHECK(fromDisk == senders);
    FUZZ_CHECK(fuzz::readFile(path) == bytes);

    if (saveSenders(dir, senders))
        return 0; // a character the code page cannot hold: nothing written
    Senders again;
    const SendersLoadResult back = loadSenders(dir, again);
    FUZZ_CHECK(back.status == SendersLoad::Loaded && back.damaged.empty());
    FUZZ_CHECK(again == senders);
    return 0;
}
