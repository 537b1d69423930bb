/*
 * Rewrites a PDF as its bytes arrive. write() collects input in pending_, and parse() consumes
 * each complete piece: first the header, written again with a version of at least 1.5, then one
 * object at a time through parseObject, until it reaches the input's xref section and trailer.
 * Non-stream objects of generation 0 go through pack() into batches, which closeBatch() deflates
 * as object-stream contents. All other objects, and every stream, go to the sink at once, and
 * their offsets are kept in entries_. finish() must come last: it parses what is left, writes the
 * batches as ObjStm objects numbered after the input's objects, then writes one deflated XRef
 * stream. The first error is kept, and every later output is refused.
 */
#include "print/pdfpack.h"

#include "print/fonthinting.h"

#include <QByteArray>

#include <cstring>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// Objects a batch holds: enough that the repeated page dictionaries
// compress together, few enough that a reader finds one quickly.
constexpr int kBatchObjects = 200;

// PDF white space, with NUL counted as well.
bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string deflate(const std::string &data)
{
    // zlib level 1 trades size for speed. It is used for the batches and the xref stream; embedded
    // fonts get level 9 instead.
    const QByteArray z = qCompress(reinterpret_cast<const uchar *>(data.data()), qsizetype(data.size()), 1);
    // qCompress puts the length in front of the zlib stream
    return z.size() > 4 ? std::string(z.constData() + 4, size_t(z.size() - 4)) : std::string();
}

// The value after key in a dictionary's text ("/Root 12 0 R"), or empty.
std::string entryText(const std::string &dict, const char *key)
{
    // The first place key occurs is used, whatever text comes before it.
    const size_t at = dict.find(key);
    if (at == std::string::npos)
        return {};
    size_t p = at + std::strlen(key);
    while (p < dict.size() && isSpace(dict[p]))
        ++p;
    // An array value is returned up to the first closing bracket, brackets included.
    if (p < dict.size() && dict[p] == '[') {
        const size_t end = dict.find(']', p);
        return end == std::string::npos ? std::string() : dict.substr(p, end + 1 - p);
    }
    size_t end = p;
    // Words end at a space, '/' or '>'. A second or third word is taken only when the next
    // non-space is a digit or R. So "/Root 12 0 R /Info" yields "12 0 R", and "/Size 40 /Root"
    // yields "40".
    for (int words = 0; words < 3 && end < dict.size(); ++words) {
        while (end < dict.size() && !isSpace(dict[end]) && dict[end] != '/' && dict[end] != '>')
            ++end;
        if (words < 2) {
            // "N G R" is three words; a plain value is one
            size_t next = end;
            while (next < dict.size() && isSpace(dict[next]))
                ++next;
            if (next >= dict.size() || (!isDigit(dict[next]) && dict[next] != 'R'))
                break;
            end = next;
        }
    }
    return dict.substr(p, end - p);
}

// A dictionary's number value for key replaced by value.
void replaceNumber(std::string &dict, const char *key, size_t value)
{
    const size_t keyLength = std::strlen(key);
    // A key that stands at the very end of dict stops the search, and nothing is replaced.
    size_t at = dict.find(key);
    // "/Length" is not the start of "/Length1"
    while (at != std::string::npos && at + keyLength < dict.size() && !isSpace(dict[at + keyLength]))
        at = dict.find(key, at + 1);
    // A key that is absent, or only occurs as the start of a longer key, leaves dict unchanged.
    if (at == std::string::npos)
        return;
    size_t p = at + keyLength;
    while (p < dict.size() && isSpace(dict[p]))
        ++p;
    // Only the run of digits right after the key is replaced. When the key has no digits, value is
    // inserted at that point.
    size_t end = p;
    while (end < dict.size() && isDigit(dict[end]))
        ++end;
    dict.replace(p, end - p, std::to_string(value));
}

// An embedded TrueType font (FontFile2, deflated) without its hinting,
// deflated as tightly as zlib can: the font is most of a file of cards.
// The font stays as it is when anything about it does not read.
void shrinkEmbeddedFont(std::string &dict, std::string &data)
{
    // /Length1 is the font's size before compression. qUncompress needs it as the four-byte
    // big-endian prefix that qCompress would have written.
    const std::string declared = entryText(dict, "/Length1");
    if (declared.empty() || !isDigit(declared[0]))
        return;
    const unsigned long length = std::stoul(declared);
    // The inflated font lives only inside the inner block, so its buffer is freed before the
    // recompression below.
    std::optional<std::string> stripped;
    {
        QByteArray font;
        {
            QByteArray zipped;
            zipped.reserve(qsizetype(data.size()) + 4);
            for (int k = 3; k >= 0; --k)
                zipped += char((length >> (8 * k)) & 0xFF); // qUncompress wants the length in front
            zipped += QByteArrayView(data.data(), qsizetype(data.size()));
            font = qUncompress(zipped);
        }
        // qUncompress gives an empty array when it fails. A size other than /Length1 means the
        // data did not inflate as declared, so the font is left as it was.
        if (font.size() != qsizetype(length))
            return;
        stripped = withoutHinting(std::string_view(font.constData(), size_t(font.size())));
    }
    // An empty result from withoutHinting leaves data and dict untouched.
    if (!stripped)
        return;
    const QByteArray z = qCompress(reinterpret_cast<const uchar *>(stripped->data()), qsizetype(stripped->size()), 9);
    // The new data is kept only when it is strictly smaller than the deflated font it replaces.
    if (z.size() <= 4 || size_t(z.size() - 4) >= data.size())
        return;
    data.assign(z.constData() + 4, size_t(z.size() - 4));
    // Both lengths must describe the replaced data: /Length1 the stripped font, /Length the new
    // deflated bytes.
    replaceNumber(dict, "/Length1", stripped->size());
    replaceNumber(dict, "/Length", data.size());
}


// Appends the low bytes of value, most significant first, as the xref stream's fixed-width fields
// need. For example, 70000 in 4 bytes gives 00 01 11 70.
void putBigEndian(std::string &out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
}

} // namespace

PdfPacker::PdfPacker(std::function<bool(const char *, std::size_t)> sink) : sink_(std::move(sink)) {}

// Only the first reason is kept. It always returns false, so callers can return its result
// directly.
bool PdfPacker::fail(const QString &why)
{
    if (error_.isEmpty())
        error_ = why;
    return false;
}

// written_ counts only the bytes the sink accepted. Object offsets are taken from it, so every
// output byte must pass through here.
bool PdfPacker::output(const char *data, std::size_t size)
{
    if (!error_.isEmpty())
        return false;
    if (!sink_(data, size))
        return fail(u"PDF を書き出せません"_s);
    written_ += size;
    return true;
}

// Grows entries_ so that number is a valid index. The entries added are Free, which is how unused
// object numbers appear in the xref stream.
PdfPacker::Entry &PdfPacker::entry(unsigned number)
{
    if (number >= entries_.size())
        entries_.resize(number + 1);
    return entries_[number];
}

bool PdfPacker::write(const char *data, std::size_t size)
{
    if (!error_.isEmpty())
        return false;
    const size_t before = pending_.size();
    pending_.append(data, size);
    // an object is read whole once its "endobj" is there
    if (headerDone_ && pending_.find("endobj", before >= 5 ? before - 5 : 0) == std::string::npos)
        return true;
    return parse(false);
}

bool PdfPacker::parse(bool atEnd)
{
    size_t pos = 0;
    if (!headerDone_) {
        // "%PDF-1.x" and the line of binary characters that follows it
        size_t line = pending_.find('\n');
        // Until the first line end arrives, more input is awaited. If the input ends first, it is
        // not a PDF.
        if (line == std::string::npos)
            return atEnd ? fail(u"PDF ではありません"_s) : true;
        if (pending_.compare(0, 5, "%PDF-") != 0)
            return fail(u"PDF ではありません"_s);
        pos = line + 1;
        if (pos >= pending_.size() && !atEnd)
            return true;
        // A second line starting with '%' is the input's binary comment. It is skipped, because a
        // header with its own comment line is written in its place.
        if (pos < pending_.size() && pending_[pos] == '%') {
            const size_t next = pending_.find('\n', pos);
            if (next == std::string::npos)
                return atEnd ? fail(u"PDF ではありません"_s) : true;
            pos = next + 1;
        }
        // object streams need 1.5
        const std::string version = pending_.substr(5, 3);
        const std::string header = "%PDF-" + (version > "1.5" ? version : std::string("1.5")) + "\n%\xB5\xED\xAE\xFB\n";
        if (!output(header))
            return false;
        headerDone_ = true;
    }
    while (error_.isEmpty()) {
        while (pos < pending_.size() && isSpace(pending_[pos]))
            ++pos;
        // Once the trailer has been seen, nothing more is parsed. Later input stays unread in
        // pending_.
        if (pos >= pending_.size() || trailerSeen_)
            break;
        // A tail shorter than four bytes that could still become "xref" waits for more input,
        // rather than being read as an object.
        if (pending_.size() - pos < 4 && std::string("xref").compare(0, pending_.size() - pos, pending_, pos) == 0) {
            if (atEnd)
                return fail(u"PDF の終わりがありません"_s);
            break; // "xref" is yet to come whole
        }
        if (pending_.compare(pos, 4, "xref") == 0) {
            // the input's own table goes; its trailer names the catalog
            const size_t eof = pending_.find("%%EOF", pos);
            if (eof == std::string::npos) {
                if (atEnd)
                    return fail(u"PDF の終わりがありません"_s);
                break;
            }
            const size_t t = pending_.find("trailer", pos);
            const size_t s = pending_.find("startxref", pos);
            if (t == std::string::npos || s == std::string::npos || s < t)
                return fail(u"PDF のトレーラーが読めません"_s);
            trailer_ = pending_.substr(t + 7, s - t - 7);
            trailerSeen_ = true;
            pos = eof + 5;
            break;
        }
        // parseObject returns the bytes it consumed, or 0 when the object is incomplete or failed.
        // The error check in the loop condition tells these two cases apart.
        const size_t used = parseObject(pos, atEnd);
        if (used == 0)
            break;
        pos += used;
    }
    // Consumed bytes are dropped, so pending_ always begins where the next object, or the xref
    // section, starts.
    pending_.erase(0, pos);
    if (!error_.isEmpty())
        return false;
    if (atEnd && !trailerSeen_)
        return fail(u"PDF の終わりがありません"_s);
    return true;
}

size_t PdfPacker::parseObject(size_t pos, bool atEnd)
{
    const std::string &in = pending_;
    // Incomplete input: at the end of the input this is an error, otherwise 0 asks for more.
    auto need = [&]() -> size_t {
        if (atEnd)
            fail(u"PDF のオブジェクトが途中で切れています"_s);
        return 0;
    };
    // "N G obj"
    size_t p = pos;
    // Reads decimal digits at p into value and moves p past them. It is false when there is no
    // digit.
    auto number = [&](unsigned long &value) {
        const size_t start = p;
        value = 0;
        while (p < in.size() && isDigit(in[p]))
            value = value * 10 + unsigned(in[p++] - '0');
        return p > start;
    };
    unsigned long num = 0, gen = 0;
    if (!number(num))
        return p >= in.size() ? need() : (fail(u"PDF のオブジェクトが読めません"_s), 0);
    while (p < in.size() && isSpace(in[p]))
        ++p;
    if (!number(gen))
        return p >= in.size() ? need() : (fail(u"PDF のオブジェクトが読めません"_s), 0);
    while (p < in.size() && isSpace(in[p]))
        ++p;
    if (in.size() < p + 3)
        return need();
    if (in.compare(p, 3, "obj") != 0)
        return fail(u"PDF のオブジェクトが読めません"_s), 0;
    p += 3;
    const size_t bodyStart = p;
    while (p < in.size() && isSpace(in[p]))
        ++p;

    // the dictionary, if the object starts with one
    size_t dictEnd = std::string::npos;
    // Finds the matching ">>" by counting nested "<<" and ">>". Literal strings are skipped, so
    // brackets inside them cannot end the dictionary. A hex string's single '<' falls through to
    // the byte-by-byte step.
    if (in.compare(p, 2, "<<") == 0) {
        int depth = 0;
        size_t q = p;
        // The test q + 1 < size lets the two-byte checks read in[q + 1]. Reaching the end without
        // the closing ">>" means waiting for more input.
        while (q + 1 < in.size()) {
            const char c = in[q];
            if (c == '(') {
                // a literal string: balanced parentheses, backslash escapes
                int level = 0;
                for (; q < in.size(); ++q) {
                    // A backslash skips the byte after it, so "\)" does not close the string. The
                    // nesting count makes "(a(b)c)" end at its last ')'.
                    if (in[q] == '\\') {
                        ++q;
                    } else if (in[q] == '(') {
                        ++level;
                    } else if (in[q] == ')' && --level == 0) {
                        break;
                    }
                }
                // Steps past the closing parenthesis.
                ++q;
            } else if (c == '<' && in[q + 1] == '<') {
                ++depth;
                q += 2;
            } else if (c == '>' && in[q + 1] == '>') {
                q += 2;
                if (--depth == 0) {
                    dictEnd = q;
                    break;
                }
            } else {
                ++q;
            }
        }
        if (dictEnd == std::string::npos)
            return need();
    }

    size_t afterDict = dictEnd == std::string::npos ? p : dictEnd;
    while (afterDict < in.size() && isSpace(in[afterDict]))
        ++afterDict;
    // An object counts as a stream only when it is a dictionary followed by the keyword "stream".
    const bool isStream = dictEnd != std::string::npos && in.compare(afterDict, 6, "stream") == 0;
    if (!isStream) {
        const size_t end = in.find("endobj", bodyStart);
        if (end == std::string::npos)
            return need();
        std::string body = in.substr(bodyStart, end - bodyStart);
        // trim
        size_t a = 0, b = body.size();
        while (a < b && isSpace(body[a]))
            ++a;
        while (b > a && isSpace(body[b - 1]))
            --b;
        body = body.substr(a, b - a);
        // Only objects of generation 0 may go into object streams. Others are written directly,
        // keeping their generation.
        if (gen == 0) {
            pack(unsigned(num), std::move(body));
        } else {
            Entry &e = entry(unsigned(num));
            e.kind = Entry::Direct;
            e.offset = written_;
            if (!output(std::to_string(num) + " " + std::to_string(gen) + " obj\n" + body + "\nendobj\n"))
                return 0;
        }
        // Consumes everything from pos through "endobj".
        return end + 6 - pos;
    }

    // a stream: its data start after the keyword and one line end
    size_t dataStart = afterDict + 6;
    // After "stream", an optional CR and then an optional LF are skipped.
    if (dataStart < in.size() && in[dataStart] == '\r')
        ++dataStart;
    if (dataStart >= in.size())
        return need();
    if (in[dataStart] == '\n')
        ++dataStart;
    const std::string dict = in.substr(p, dictEnd - p);
    const std::string length = entryText(dict, "/Length");
    size_t dataLength = 0;
    size_t objectEnd = 0;
    std::string newDict = dict;
    auto closeAt = [&](size_t endstream) -> size_t {
        // "endstream" then "endobj"; 0 when not all there, npos when not so
        size_t q = endstream + 9;
        while (q < in.size() && isSpace(in[q]))
            ++q;
        if (q + 6 > in.size())
            return 0;
        return in.compare(q, 6, "endobj") == 0 ? q + 6 : std::string::npos;
    };
    // A direct length: the data spans exactly that many bytes, and only white space may come
    // before "endstream". Anything else rejects the stream.
    if (!length.empty() && length.back() != 'R') {
        dataLength = std::stoul(length);
        size_t q = dataStart + dataLength;
        while (q < in.size() && isSpace(in[q]))
            ++q;
        if (q + 9 > in.size())
            return need();
        if (in.compare(q, 9, "endstream") != 0)
            return fail(u"PDF のストリームの長さが合いません"_s), 0;
        objectEnd = closeAt(q);
        if (objectEnd == 0)
            return need();
        if (objectEnd == std::string::npos)
            return fail(u"PDF のストリームが読めません"_s), 0;
    } else if (!length.empty()) {
        // the length comes later in its own object; the data end where
        // "endstream" follows, and the length object says so
        const unsigned long lengthObject = std::stoul(length);
        size_t from = dataStart;
        for (;;) {
            // Each "endstream" is tried in turn. One that is not followed by "endobj" is taken as
            // data, and the search goes on past it.
            const size_t e = in.find("endstream", from);
            if (e == std::string::npos)
                return need();
            const size_t close = closeAt(e);
            if (close == 0)
                return need();
            if (close == std::string::npos) {
                from = e + 9;
                continue;
            }
            // the next object: the length, when it is the one named
            size_t q = close;
            while (q < in.size() && isSpace(in[q]))
                ++q;
            // The object right after this one is expected to be the length object. Its number is
            // read at q and its value after " obj".
            const size_t objLine = in.find(" obj", q);
            const size_t endobj = objLine == std::string::npos ? objLine : in.find("endobj", objLine);
            // If that object's "endobj" has not arrived yet, more input is awaited. At the end of
            // the input, parsing goes on without it.
            if (endobj == std::string::npos && !atEnd)
                return 0;
            std::optional<size_t> stated;
            // stated is set only when the next object's number is the one the /Length refers to.
            if (endobj != std::string::npos && std::strtoul(in.c_str() + q, nullptr, 10) == lengthObject)
                stated = std::strtoul(in.c_str() + objLine + 4, nullptr, 10);
            size_t found = 0;
            if (stated) {
                // the data end at the stated length, then one line end
                bool lineEnd = *stated <= e - dataStart && e - dataStart - *stated <= 2;
                for (size_t k = dataStart + (lineEnd ? *stated : 0); lineEnd && k < e; ++k)
                    lineEnd = in[k] == '\n' || in[k] == '\r';
                if (!lineEnd) {
                    from = e + 9;
                    continue;
                }
                found = *stated;
            } else {
                // no length to go by: the one line end Cairo writes before
                // "endstream" (a carriage return before it is data)
                size_t dataEnd = e;
                if (dataEnd > dataStart && (in[dataEnd - 1] == '\n' || in[dataEnd - 1] == '\r'))
                    --dataEnd;
                found = dataEnd - dataStart;
            }
            dataLength = found;
            objectEnd = close;
            // The length object is marked, so pack() drops it when it arrives later. Its value now
            // goes into this dictionary.
            inlinedLengths_.insert(unsigned(lengthObject));
            const size_t at = newDict.find("/Length");
            const size_t valueAt = newDict.find(length, at);
            // Replaces the reference text after /Length, such as "12 0 R", with the number of
            // bytes found.
            newDict.replace(valueAt, length.size(), std::to_string(dataLength));
            break;
        }
    } else {
        return fail(u"PDF のストリームに長さがありません"_s), 0;
    }

    Entry &e = entry(unsigned(num));
    e.kind = Entry::Direct;
    // The offset is taken before anything is output, so it points at "N G obj".
    e.offset = written_;
    // page contents pass as they are; the font is rewritten (a copy of its
    // data, once a file)
    std::string font;
    // Only a deflated stream with /Length1 (an embedded TrueType font) is copied and rewritten.
    // For every other stream, font stays empty and the input bytes are written directly.
    if (newDict.find("/Length1") != std::string::npos && newDict.find("/FlateDecode") != std::string::npos) {
        font.assign(in.data() + dataStart, dataLength);
        shrinkEmbeddedFont(newDict, font);
    }
    // The stream is written again with LF line ends around its data. The /Length in newDict
    // matches the bytes written.
    const std::string head = std::to_string(num) + " " + std::to_string(gen) + " obj\n" + newDict + "\nstream\n";
    if (!output(head) || !(font.empty() ? output(in.data() + dataStart, dataLength) : output(font))
        || !output(std::string("\nendstream\nendobj\n")))
        return 0;
    return objectEnd - pos;
}

void PdfPacker::pack(unsigned number, std::string body)
{
    if (inlinedLengths_.count(number))
        return; // its value now stands in its stream's dictionary
    // The header pairs each object number with its offset inside the bodies, counted from the
    // first body, as /First expects. For example, bodies of 10 and 20 bytes get offsets 0 and 11,
    // because of the newline after each body.
    batchHeader_ += std::to_string(number) + ' ' + std::to_string(batchBodies_.size()) + ' ';
    batchBodies_ += body;
    batchBodies_ += '\n';
    Entry &e = entry(number);
    e.kind = Entry::Packed;
    // stream holds the batch index. finish() turns it into an object number by adding base.
    e.stream = std::uint32_t(batches_.size());
    e.index = std::uint32_t(batchCount_);
    // A full batch is deflated at once, so at most kBatchObjects bodies are held in memory.
    if (++batchCount_ == kBatchObjects)
        closeBatch();
}

void PdfPacker::closeBatch()
{
    if (batchCount_ == 0)
        return;
    // first is the header's length including this newline, so the first body begins exactly at
    // /First.
    batchHeader_ += '\n';
    Batch b;
    b.count = batchCount_;
    b.first = int(batchHeader_.size());
    const std::string compressed = deflate(batchHeader_ + batchBodies_);
    b.compressed = QByteArray(compressed.data(), qsizetype(compressed.size()));
    batches_.push_back(std::move(b));
    batchHeader_.clear();
    batchBodies_.clear();
    // Resets the batch state, so the next pack() starts a new batch.
    batchCount_ = 0;
}

bool PdfPacker::finish()
{
    // parse(true) turns any unfinished input into an error, and requires that the trailer was
    // seen.
    if (!parse(true))
        return false;
    closeBatch();
    // the object streams take the numbers after the input's own
    const unsigned base = unsigned(std::max<size_t>(entries_.size(), 1));
    for (size_t i = 0; i < batches_.size(); ++i) {
        const unsigned number = base + unsigned(i);
        Entry &e = entry(number);
        e.kind = Entry::Direct;
        e.offset = written_;
        const Batch &b = batches_[i];
        const std::string head = std::to_string(number) + " 0 obj\n<< /Type /ObjStm /N " + std::to_string(b.count)
            + " /First " + std::to_string(b.first) + " /Filter /FlateDecode /Length "
            + std::to_string(b.compressed.size()) + " >>\nstream\n";
        if (!output(head) || !output(b.compressed.constData(), size_t(b.compressed.size()))
            || !output(std::string("\nendstream\nendobj\n")))
            return false;
    }
    const unsigned xref = base + unsigned(batches_.size());
    // The xref stream's own entry is created here, so the rows below include its offset and /Size
    // counts it.
    Entry &x = entry(xref);
    x.kind = Entry::Direct;
    x.offset = written_;

    // Each row is 7 bytes, matching /W [ 1 4 2 ]. The first byte is the kind (0, 1 or 2). Then
    // comes the offset or the object stream's number (4 bytes). Last is a generation of 0, or the
    // index inside the stream (2 bytes).
    std::string rows;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry &e = entries_[i];
        rows += char(e.kind);
        switch (e.kind) {
        case Entry::Free:
            putBigEndian(rows, 0, 4);
            // Object 0 gets generation 65535 as the head of the free list. Every other free number
            // gets 0.
            putBigEndian(rows, i == 0 ? 65535 : 0, 2);
            break;
        case Entry::Direct:
            putBigEndian(rows, e.offset, 4);
            putBigEndian(rows, 0, 2);
            break;
        case Entry::Packed:
            putBigEndian(rows, base + e.stream, 4);
            putBigEndian(rows, e.index, 2);
            break;
        }
    }
    const std::string compressed = deflate(rows);
    std::string dict = "<< /Type /XRef /Size " + std::to_string(entries_.size()) + " /W [ 1 4 2 ]";
    // Copies /Root, /Info and /ID from the input's trailer when they are present. /ID comes whole
    // as an array.
    for (const char *key : {"/Root", "/Info", "/ID"}) {
        const std::string value = entryText(trailer_, key);
        if (!value.empty())
            dict += std::string(" ") + key + ' ' + value;
    }
    dict += " /Filter /FlateDecode /Length " + std::to_string(compressed.size()) + " >>";
    // This equals the offset stored for the xref entry, and startxref points to it.
    const std::uint64_t xrefAt = written_;
    return output(std::to_string(xref) + " 0 obj\n" + dict + "\nstream\n") && output(compressed)
        && output("\nendstream\nendobj\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n");
}

} // namespace portome
