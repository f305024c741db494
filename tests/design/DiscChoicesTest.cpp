// The disc label's choices in the design file: written only when one differs from its default,
// every other byte of the file kept, read back exactly, and damaged keys loading their defaults
// with one message naming them.
#include "DiscChoices.h"

#include "DesignFile.h"
#include "ProfileFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string savedBytes(const DesignFields &design, const std::string &startBytes = {})
{
    ProfileFile profile = ProfileFile::parse(startBytes);
    writeDesignProfile(design, profile);
    return profile.toBytes();
}

// An older file: sections of the design and one that the design does not know.
const std::string kOlderFile = "[title]\r\ntext=Kind of Blue\r\n[cont]\r\nno=2\r\n1=So What\r\n"
                               "2=Freddie Freeloader\r\n[notes]\r\nkept=yes\r\n";

TEST(DiscChoicesFile, EveryChoiceReadsBackAndOnlyAChangeWritesTheSection)
{
    DesignFields base;
    base.title = "Kind of Blue";
    // The older file as the program leaves it (its first save moves the contents' section);
    // saved again at the defaults it keeps its bytes.
    const std::string defaultBytes = savedBytes(base, savedBytes(base, kOlderFile));
    EXPECT_EQ(savedBytes(base, defaultBytes), defaultBytes);
    EXPECT_EQ(defaultBytes.find("[disc]"), std::string::npos);
    for (std::size_t p = 0; p < discPictureWords().size(); ++p) {
        for (std::size_t t = 0; t < discTitleWords().size(); ++t) {
            for (std::size_t c = 0; c < discContentsWords().size(); ++c) {
                DesignFields design;
                design.title = base.title;
                design.disc = DiscChoices {DiscPicture(p), DiscTitle(t), DiscLabelContents(c)};
                SCOPED_TRACE(discPictureWords()[p] + " " + discTitleWords()[t] + " "
                             + discContentsWords()[c]);
                const std::string bytes = savedBytes(design, defaultBytes);
                CaseDesign loaded;
                // a load replaces what was there
                loaded.setDiscChoices(DiscChoices {DiscPicture::LikeFolder, DiscTitle::None,
                                                   DiscLabelContents::BelowHole});
                std::string warning = "not set";
                readDesignProfile(loaded, ProfileFile::parse(bytes), nullptr, &warning);
                EXPECT_EQ(loaded.disc(), design.disc);
                EXPECT_EQ(warning, "");
                if (design.disc.isDefault()) {
                    EXPECT_EQ(bytes, defaultBytes);
                    continue;
                }
                // The section comes after everything else, which stays byte for byte.
                ASSERT_EQ(bytes.compare(0, defaultBytes.size(), defaultBytes), 0);
                EXPECT_EQ(bytes.substr(defaultBytes.size()).rfind("[disc]", 0), 0u);
                // Back to the defaults, the section goes and the file is as before.
                design.disc = DiscChoices();
                EXPECT_EQ(savedBytes(design, bytes), defaultBytes);
            }
        }
    }
}

TEST(DiscChoicesFile, AFileWithoutTheSectionLoadsTheDefaults)
{
    CaseDesign design;
    design.setDiscChoices(
        DiscChoices {DiscPicture::Centre, DiscTitle::Straight, DiscLabelContents::None});
    std::string warning = "not set";
    readDesignProfile(design, ProfileFile::parse(kOlderFile), nullptr, &warning);
    EXPECT_EQ(design.disc(), DiscChoices());
    EXPECT_EQ(warning, "");
}

struct DamagedCase
{
    const char *name;
    std::string section;
    DiscChoices expected;
    std::string message; // empty: no message
};

class DiscChoicesDamaged : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(DiscChoicesDamaged, DamagedKeysLoadTheirDefaultsAndAreNamedOnce)
{
    const DamagedCase &row = GetParam();
    CaseDesign design;
    std::string warning;
    readDesignProfile(design, ProfileFile::parse(kOlderFile + "[disc]\r\n" + row.section), nullptr,
                      &warning);
    EXPECT_EQ(design.disc(), row.expected);
    EXPECT_EQ(warning, row.message);
    // Everything else loaded as without the section.
    EXPECT_EQ(design.title(), "Kind of Blue");
    EXPECT_EQ(design.contents().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, DiscChoicesDamaged,
    testing::Values(
        DamagedCase {
            "words_in_any_case", "Picture=CENTRE\r\nTITLE=Straight\r\ncontents=None\r\n",
            DiscChoices {DiscPicture::Centre, DiscTitle::Straight, DiscLabelContents::None}, ""},
        DamagedCase {
            "one_damaged", "picture=fill\r\ntitle=sideways\r\n",
            DiscChoices {DiscPicture::Fill, DiscTitle::AlongTop, DiscLabelContents::BelowHole},
            "The disc label's \"title\" was not readable and loaded its default "
            "(along-top)."},
        DamagedCase {"all_damaged", "picture=2\r\ntitle=\r\ncontents=below\r\n", DiscChoices(),
                     "The disc label's \"picture\", \"title\" and \"contents\" were not readable "
                     "and loaded their defaults (like-folder, along-top, below-hole)."},
        DamagedCase {
            "unknown_keys_ignored", "colour=red\r\ncontents=none\r\n",
            DiscChoices {DiscPicture::LikeFolder, DiscTitle::AlongTop, DiscLabelContents::None},
            ""}),
    [](const testing::TestParamInfo<DamagedCase> &info) { return std::string(info.param.name); });

TEST(DiscChoicesDesign, AChangeSetsModifiedAndNewGoesBackToTheDefaults)
{
    CaseDesign design;
    design.setModified(false);
    design.applyDiscChoices(DiscChoices());
    EXPECT_FALSE(design.modified());
    const DiscChoices centre {DiscPicture::Centre, DiscTitle::AlongTop,
                              DiscLabelContents::BelowHole};
    design.applyDiscChoices(centre);
    EXPECT_TRUE(design.modified());
    EXPECT_EQ(design.disc(), centre);
    CaseDesign other;
    EXPECT_FALSE(sameSavedFields(design.fields(), other.fields()));
    design.resetToNew();
    EXPECT_EQ(design.disc(), DiscChoices());
    EXPECT_FALSE(design.modified());
}

} // namespace
