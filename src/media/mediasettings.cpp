/*
 * Reads and writes the media settings file as key=value lines. readMediaSettings starts from the
 * defaults and overrides only the keys it recognises, so lines without '=', unknown keys and
 * unknown medium ids are ignored, and a later line for a key wins.
 */
#include "media/mediasettings.h"

#include "core/codec.h"
#include "core/safesave.h"
#include "media/medium.h"

using namespace Qt::StringLiterals;

namespace portome::media {

MediaSettings readMediaSettings(const DataDir &dir)
{
    MediaSettings out;
    const auto bytes = readWholeFile(dir.file(QString::fromLatin1(kMediaSettingsFile)), nullptr, 4096);
    if (!bytes)
        return out;
    for (const QString &line : decodeCp932Lines(*bytes).text.split(u"\r\n"_s)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
        if (key == u"MEDIUM"_s && mediumById(value))
            out.medium = value;
        else if (key == u"FIRSTLABEL"_s)
            out.firstLabel = std::max(1, value.toInt());
    }
    return out;
}

std::optional<QString> saveMediaSettings(const DataDir &dir, const MediaSettings &s)
{
    const QString text = u"MEDIUM=%1\r\nFIRSTLABEL=%2\r\n"_s.arg(s.medium).arg(s.firstLabel);
    return writeFileSafely(dir.file(QString::fromLatin1(kMediaSettingsFile)), text.toLatin1());
}

} // namespace portome::media
