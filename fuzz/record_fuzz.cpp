// The record reader: whatever the text, reading ends; a record read as the
// program writes it (no flaw) holds no quote, and writes and reads back the
// same. The first byte chooses the number of fields.
#include "core/codec.h"
#include "core/recordio.h"
#include "fuzzcheck.h"

using namespace portome;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int width = 1 + data[0] % 20;
    const QString text = decodeCp932(fuzz::bytesOf(data + 1, size - 1)).text;

    // the lenient stream reading moves on at every record
    RecordReader stream(text);
    std::vector<Field> rec;
    while (!stream.atEnd()) {
        const qsizetype before = stream.position();
        if (!stream.readRecord(width, rec))
            break;
        FUZZ_CHECK(stream.position() > before);
        FUZZ_CHECK(int(rec.size()) == width);
    }

    // a whole record at every line start
    const LineIndex lines(text);
    RecordReader reader(text);
    for (int line = 0; line < lines.count(); ++line) {
        reader.seek(lines.start(line));
        if (reader.atEnd())
            break;
        if (reader.readLineRecord(width, rec) != RecordFlaw::None) {
            FUZZ_CHECK(reader.flawPosition() >= lines.start(line) && reader.flawPosition() <= text.size());
            continue;
        }
        for (const Field &f : rec)
            FUZZ_CHECK(!f || !f->contains(u'"'));
        QString written;
        writeRecord(written, rec);
        RecordReader back(written);
        std::vector<Field> again;
        FUZZ_CHECK(back.readLineRecord(width, again) == RecordFlaw::None);
        FUZZ_CHECK(again == rec);
        FUZZ_CHECK(back.atEnd());
    }
    return 0;
}
