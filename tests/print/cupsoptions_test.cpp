// The options a print job goes to CUPS with, built without a printer.
#include "print/cupsprinter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace portome;

namespace {

// The value of an option, "" when the options leave it out.
std::string valueOf(const std::vector<CupsOption> &options, const std::string &name)
{
    const auto it = std::find_if(options.begin(), options.end(), [&](const CupsOption &o) { return o.name == name; });
    return it == options.end() ? std::string() : it->value;
}

} // namespace

TEST(CupsJobOptions, ThePaperIsAskedForWhateverTheQueuesDefault)
{
    const struct {
        const char *what;
        Paper paper;
        std::string media, pageSize;
    } cases[] = {
        // a queue whose own page size is Letter keeps it on a job that
        // names a media only: A4 is named both ways
        {"the address list", Paper::A4Portrait, "iso_a4_210x297mm", "A4"},
        // a driver without a "Postcard" page size would print a page size
        // it lacks on its default paper: the postcard goes by media alone
        {"a postcard", Paper::Postcard, "jpn_hagaki_100x148mm", ""},
        // envelopes likewise: the driver's EnvChou3 where it has one, a custom size where not
        {"長形3号", Paper::Chou3, "jpn_chou3_120x235mm", ""},
        {"長形4号", Paper::Chou4, "jpn_chou4_90x205mm", ""},
        {"角形2号", Paper::Kaku2, "jpn_kaku2_240x332mm", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<CupsOption> options = cupsJobOptions(c.paper);
        EXPECT_EQ(valueOf(options, "media"), c.media);
        EXPECT_EQ(valueOf(options, "PageSize"), c.pageSize);
        // printed at their own size, never fitted to the paper
        EXPECT_EQ(valueOf(options, "print-scaling"), "none");
    }
}
