#pragma once
// The medium last chosen and the first label of a sheet, in a settings file
// of their own beside the book (the 19 lines of PORTOME0.INI stay as they
// are): PORTOME0.MED, code page 932, CR LF,
//   MEDIUM=naga3
//   FIRSTLABEL=5
// written through the safe save. A file missing or not understood gives the
// postcard and the first label. Qt Core only.
#include "core/datadir.h"

#include <QString>
#include <optional>

namespace portome::media {

inline constexpr const char *kMediaSettingsFile = "PORTOME0.MED";

struct MediaSettings {
    QString medium = QStringLiteral("hagaki");
    int firstLabel = 1;
    friend bool operator==(const MediaSettings &, const MediaSettings &) = default;
};

MediaSettings readMediaSettings(const DataDir &dir);
// The cause of a failure.
std::optional<QString> saveMediaSettings(const DataDir &dir, const MediaSettings &settings);

} // namespace portome::media
