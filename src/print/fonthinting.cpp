/*
 * Takes the hinting out of an sfnt font held in memory and leaves the outlines as they are.
 * withoutHinting reads the table directory and passes each glyph through stripGlyph into a new
 * glyf table. It builds a long-offset loca, drops the tables only instructions use, and writes a
 * new directory with fresh checksums. Reader reads big-endian values; an out-of-range read clears
 * its ok flag instead of failing, so callers read several values and check ok afterwards.
 */
#include "print/fonthinting.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace portome {

namespace {

// The sfnt's numbers are big-endian.
struct Reader {
    std::string_view s;
    bool ok = true;
    // An out-of-range read returns 0 and leaves ok false for good, so a value is only meaningful
    // once ok has been checked.
    std::uint32_t u(size_t at, int bytes)
    {
        if (at + size_t(bytes) > s.size()) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int k = 0; k < bytes; ++k)
            v = (v << 8) | std::uint8_t(s[at + size_t(k)]);
        return v;
    }
    std::uint16_t u16(size_t at) { return std::uint16_t(u(at, 2)); }
    std::uint32_t u32(size_t at) { return u(at, 4); }
};

void put(std::string &out, std::uint32_t v, int bytes)
{
    for (int k = bytes - 1; k >= 0; --k)
        out += char((v >> (8 * k)) & 0xFF);
}

void set(std::string &out, size_t at, std::uint32_t v, int bytes)
{
    for (int k = bytes - 1; k >= 0; --k)
        out[at + size_t(bytes - 1 - k)] = char((v >> (8 * k)) & 0xFF);
}

// Adds big-endian 32-bit words, wrapping modulo 2^32, and pads a last partial word with zeros: a
// length of 6 adds bytes 0–3, then bytes 4, 5, 0, 0.
std::uint32_t checksum(std::string_view s, size_t from, size_t length)
{
    std::uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4) {
        std::uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < length ? std::uint8_t(s[from + i + k]) : 0);
        sum += word;
    }
    return sum;
}

// One glyph without its instructions; nullopt when it does not read.
std::optional<std::string> stripGlyph(std::string_view g)
{
    Reader r{g};
    // An empty glyph, one with no outline, stays empty; any other glyph shorter than the ten-byte
    // header cannot be read.
    if (g.size() < 10)
        return g.empty() ? std::optional<std::string>(std::string()) : std::nullopt;
    const auto contours = std::int16_t(r.u16(0));
    if (contours >= 0) {
        // The instruction length comes after the ten-byte header and the contour end points. With
        // two contours it sits at byte 14, and the glyph becomes bytes 0–13, a zero length, then
        // everything after the instructions.
        const size_t lengthAt = 10 + 2 * size_t(contours);
        const size_t instructions = r.u16(lengthAt);
        if (!r.ok || lengthAt + 2 + instructions > g.size())
            return std::nullopt;
        std::string out(g.substr(0, lengthAt));
        put(out, 0, 2);
        out += g.substr(lengthAt + 2 + instructions);
        return out;
    }
    // a composite: every component's instruction flag off, the
    // instructions after the last one left out
    constexpr std::uint16_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040,
                            kTwoByTwo = 0x0080, kInstructions = 0x0100;
    std::string out(g);
    size_t p = 10;
    std::uint16_t flags = 0;
    do {
        flags = r.u16(p);
        set(out, p, flags & ~kInstructions, 2);
        // Each component is two bytes of flags and two of glyph index, then two one- or two-byte
        // arguments, then an optional scale of one, two or four two-byte values.
        p += 4 + ((flags & kWords) ? 4 : 2);
        if (flags & kScale)
            p += 2;
        else if (flags & kXYScale)
            p += 4;
        else if (flags & kTwoByTwo)
            p += 8;
        if (!r.ok || p > g.size())
            return std::nullopt;
    } while (flags & kMore);
    out.resize(p);
    return out;
}

} // namespace

std::optional<std::string> withoutHinting(std::string_view font)
{
    Reader r{font};
    // A font too short to hold the count reads as zero tables, and then fails the check for the
    // four needed ones.
    const std::uint16_t count = r.u16(4);
    struct Table {
        std::uint32_t offset, length;
    };
    std::map<std::string, Table> tables; // by tag, in tag order as the directory wants
    for (std::uint16_t i = 0; i < count; ++i) {
        const size_t at = 12 + 16 * size_t(i);
        if (at + 16 > font.size())
            return std::nullopt;
        const Table t{r.u32(at + 8), r.u32(at + 12)};
        if (size_t(t.offset) + t.length > font.size())
            return std::nullopt;
        tables[std::string(font.substr(at, 4))] = t;
    }
    for (const char *needed : {"head", "maxp", "loca", "glyf"})
        if (!tables.count(needed))
            return std::nullopt;
    const Table head = tables["head"], maxp = tables["maxp"], loca = tables["loca"], glyf = tables["glyf"];
    // The head field at byte 50 chooses long offsets (1) or short ones stored halved. The maxp
    // glyph count at byte 4 fixes how many loca entries are read: glyphs plus one.
    const bool longOffsets = r.u16(head.offset + 50) == 1;
    const std::uint16_t glyphs = r.u16(maxp.offset + 4);
    if (!r.ok || loca.length < (size_t(glyphs) + 1) * (longOffsets ? 4 : 2))
        return std::nullopt;

    // the glyphs anew, each on a four-byte boundary, and their offsets
    std::string newGlyf;
    std::string newLoca;
    // A short entry holds half the offset, so a stored 12 means byte 24 of glyf.
    auto offsetOf = [&](size_t i) {
        return longOffsets ? r.u32(loca.offset + 4 * i) : std::uint32_t(r.u16(loca.offset + 2 * i)) * 2;
    };
    for (size_t i = 0; i < glyphs; ++i) {
        put(newLoca, std::uint32_t(newGlyf.size()), 4);
        const std::uint32_t from = offsetOf(i), to = offsetOf(i + 1);
        if (to < from || to > glyf.length)
            return std::nullopt;
        const auto stripped = stripGlyph(font.substr(glyf.offset + from, to - from));
        if (!stripped)
            return std::nullopt;
        newGlyf += *stripped;
        // Padding keeps every new offset a multiple of four.
        while (newGlyf.size() % 4)
            newGlyf += '\0';
    }
    put(newLoca, std::uint32_t(newGlyf.size()), 4);
    if (!r.ok)
        return std::nullopt;

    // the tables that stay, with the new glyphs and long offsets
    std::map<std::string, std::string> data;
    for (const auto &[tag, t] : tables) {
        if (tag == "fpgm" || tag == "prep" || tag == "cvt " || tag == "hdmx" || tag == "LTSH" || tag == "VDMX")
            continue;
        data[tag] = std::string(font.substr(t.offset, t.length));
    }
    // The new loca is always in the long form, which is why head's offset flag is set to 1 next.
    data["glyf"] = std::move(newGlyf);
    data["loca"] = std::move(newLoca);
    set(data["head"], 50, 1, 2); // long offsets
    set(data["head"], 8, 0, 4);  // the font's checksum, set below
    // Only a maxp long enough for its TrueType fields has a maximum instruction size to clear.
    if (data["maxp"].size() >= 32)
        set(data["maxp"], 26, 0, 2); // no instructions in any glyph

    size_t total = 12 + 16 * data.size();
    for (const auto &[tag, bytes] : data)
        total += (bytes.size() + 3) / 4 * 4;
    std::string out;
    out.reserve(total);
    const auto n = std::uint16_t(data.size());
    // The directory's search fields. For 10 tables the largest power of two not above 10 is 8,
    // which gives a search range of 128, an entry selector of 3 and a range shift of 160 − 128 =
    // 32.
    std::uint16_t power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    put(out, r.u32(0), 4);
    put(out, n, 2);
    put(out, power * 16, 2);
    put(out, log2, 2);
    put(out, n * 16 - power * 16, 2);
    size_t offset = 12 + 16 * size_t(n);
    std::map<std::string, size_t> headAt;
    for (const auto &[tag, bytes] : data) {
        out += tag;
        put(out, checksum(bytes, 0, bytes.size()), 4);
        put(out, std::uint32_t(offset), 4);
        put(out, std::uint32_t(bytes.size()), 4);
        offset += (bytes.size() + 3) / 4 * 4;
    }
    for (const auto &[tag, bytes] : data) {
        // head's position is kept so that its checksum field can be written once the whole file
        // exists. That field was zeroed first, so neither head's table checksum nor the file's sum
        // includes an old value.
        if (tag == "head")
            headAt[tag] = out.size();
        out += bytes;
        while (out.size() % 4)
            out += '\0';
    }
    set(out, headAt["head"] + 8, 0xB1B0AFBAu - checksum(out, 0, out.size()), 4);
    return out;
}

} // namespace portome
