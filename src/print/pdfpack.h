#pragma once
// Packs a PDF as it is written: every object that is not a stream goes into
// compressed object streams and the cross-reference table becomes a
// compressed cross-reference stream (PDF 1.5). A card is a page of its own,
// and each page brings a handful of small dictionaries (the page, its
// resources, the length of its content) that are nearly the same from page
// to page; packed, they take a few bytes a page instead of several hundred.
// Streams (page contents, fonts) pass through unchanged. Qt Core only.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace portome {

class PdfPacker {
public:
    // sink takes the packed bytes in order; false stops the packing.
    explicit PdfPacker(std::function<bool(const char *, std::size_t)> sink);

    // The next bytes of the PDF being written. False when the sink refused
    // or the input is not a PDF this packer reads; error() says which.
    bool write(const char *data, std::size_t size);
    // The input is complete: writes the object streams, the cross-reference
    // stream and the trailer.
    bool finish();
    const QString &error() const { return error_; }

private:
    struct Entry {
        enum Kind : unsigned char { Free = 0, Direct = 1, Packed = 2 } kind = Free;
        std::uint64_t offset = 0; // Direct: where the object starts
        std::uint32_t stream = 0; // Packed: the object stream's batch
        std::uint32_t index = 0;  // Packed: the place in it
    };
    struct Batch {
        QByteArray compressed; // the objects, offsets first, deflated
        int count = 0;
        int first = 0; // length of the offsets part
    };

    bool fail(const QString &why);
    bool output(const char *data, std::size_t size);
    bool output(const std::string &text) { return output(text.data(), text.size()); }
    bool parse(bool atEnd);
    // One object from pos of the pending input; 0 when it is not all there.
    std::size_t parseObject(std::size_t pos, bool atEnd);
    void pack(unsigned number, std::string body);
    void closeBatch();
    Entry &entry(unsigned number);

    std::function<bool(const char *, std::size_t)> sink_;
    std::string pending_;
    bool headerDone_ = false;
    bool trailerSeen_ = false;
    std::string trailer_; // the dictionary of the input's trailer
    std::uint64_t written_ = 0;
    std::vector<Entry> entries_;
    std::unordered_set<unsigned> inlinedLengths_; // length objects whose value went into their stream
    std::vector<Batch> batches_;
    std::string batchHeader_, batchBodies_;
    int batchCount_ = 0;
    QString error_;
};

} // namespace portome
