#pragma once
// The column mapping of a CSV file, as the six number boxes of the import
// and export dialog hold it: where the name, the postal code and the three
// address lines stand in a record, and how many fields a record has.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace portome::csv {

// The mapped items, in the order of the boxes and of the settings INPF1 to
// INPF5. The export places them into their columns in this order, so a
// later item wins a shared position.
enum MappedItem : int { Name = 0, PostalCode = 1, Address1 = 2, Address2 = 3, Address3 = 4 };
inline constexpr int kMappedItems = 5;
inline constexpr int kMappingBoxes = 6; // the five positions and the fields per record

// The item's caption as the dialog's boxes name it ("氏名", "〒番号",
// "住所１" …), for messages.
QString itemCaption(int item);

struct CsvMapping {
    // Each the number at the start of its box's text.
    std::array<double, kMappedItems> positions = {1, 2, 3, 4, 5};
    double fieldsPerRecord = 6;

    static CsvMapping fromBoxTexts(const std::array<QString, kMappingBoxes> &texts);
    static CsvMapping fromSettings(const std::array<std::int16_t, kMappingBoxes> &inpf);

    // The item's position rounded to the nearest whole number (a half to
    // the even one); -1 for a number no position can be.
    int position(int item) const;
    // The six values as the settings keep them (INPF1 to INPF6), each
    // rounded like a position.
    std::array<std::int16_t, kMappingBoxes> settingsValues() const;
};

// The value when it is a whole number from low to high.
std::optional<int> wholeNumberIn(double value, int low, int high);

} // namespace portome::csv
