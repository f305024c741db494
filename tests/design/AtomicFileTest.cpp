// The atomic writer written together with another file: the file a commit replaced is kept
// until the writer goes, so that undo() can put it back when the other write fails.
#include "AtomicFile.h"

#include "DesignTestSupport.h"
#include "FileError.h"
#include "NamedRows.h"
#include "SaveFaults.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct UndoCase
{
    const char *name;
    bool oldFile; // "pic.jpg" holds "old" before the write
    bool viaLink; // written through "link.jpg", a link to "pic.jpg"
    bool undo; // undo() after the commit
    bool renameFails; // the commit's rename fails
    const char *bytesAfter; // of "pic.jpg"; null: it does not exist
};

class AtomicFileUndoTest : public ::testing::TestWithParam<UndoCase>
{
protected:
    void TearDown() override { save_faults::setHook({}); }
};

TEST_P(AtomicFileUndoTest, LeavesTheOldFileOrTheNewOneAndNothingElse)
{
    const UndoCase &c = GetParam();
    TempDir dir;
    if (c.oldFile)
        std::ofstream(dir.file("pic.jpg"), std::ios::binary) << "old";
    if (c.viaLink)
        fs::create_symlink("pic.jpg", dir.file("link.jpg"));
    {
        AtomicFileWriter file(dir.file(c.viaLink ? "link.jpg" : "pic.jpg"));
        file.write("new");
        file.keepReplacedFile();
        if (c.renameFails) {
            save_faults::setHook(
                [](save_faults::Call call) { return call == save_faults::Call::Rename; });
            EXPECT_THROW(file.commit(), EFileError);
            save_faults::setHook({});
            EXPECT_FALSE(file.undo()); // nothing was committed
        } else {
            file.commit();
            EXPECT_EQ(bytesOf(dir.file("pic.jpg")), "new");
            if (c.undo) {
                EXPECT_TRUE(file.undo());
            }
        }
    }
    std::vector<std::string> expected;
    if (c.viaLink)
        expected.emplace_back("link.jpg");
    if (c.bytesAfter) {
        expected.emplace_back("pic.jpg");
        EXPECT_EQ(bytesOf(dir.file("pic.jpg")), c.bytesAfter);
    }
    EXPECT_EQ(namesIn(dir.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commits, AtomicFileUndoTest,
    ::testing::Values(
        UndoCase {"undo_puts_the_old_file_back", true, false, true, false, "old"},
        UndoCase {"undo_removes_a_new_file", false, false, true, false, nullptr},
        UndoCase {"without_undo_the_kept_file_goes", true, false, false, false, "new"},
        UndoCase {"undo_through_a_link_restores_its_target", true, true, true, false, "old"},
        UndoCase {"failed_rename_keeps_the_old_file_only", true, false, false, true, "old"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
