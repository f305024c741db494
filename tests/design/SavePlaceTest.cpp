// Saves in odd places: a name near the file system's limit, links that point nowhere yet or
// into shared folders, and temporary files that earlier saves left behind.
#include "DesignTestSupport.h"
#include "NamedRows.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Saves a design holding only the given title, so a check of loadedTitle shows which file the save
// wrote.
void saveTitled(const std::string &title, const std::string &file)
{
    CaseDesign design;
    design.takeTitle(title);
    writeDesignFile(design, file);
}

std::string loadedTitle(const std::string &file)
{
    CaseDesign design;
    readDesignFile(design, file);
    return design.title();
}

// The file name is 254 bytes, so a temporary name made by adding a suffix to it would pass the
// 255-byte limit; the save must still succeed and leave only the design file.
TEST(SavePlace, ALongNameGetsAShortTemporaryName)
{
    TempDir dir;
    const std::string file = dir.file(std::string(250, 'a') + ".vnx"); // 254 bytes of 255
    saveTitled("Long", file);
    EXPECT_EQ(loadedTitle(file), "Long");
    EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

TEST(SavePlace, ALinkToAMissingFileHasItsTargetWritten)
{
    TempDir dir;
    fs::create_directory(dir.file("real"));
    fs::create_directory(dir.file("links"));
    // Both link targets are relative to the link's own folder: "missing.vnx" resolves to
    // dir/missing.vnx and "../real/far.vnx" from dir/links resolves to dir/real/far.vnx.
    fs::create_symlink("missing.vnx", dir.file("l.vnx"));
    fs::create_symlink("../real/far.vnx", dir.file("links/far.vnx"));
    saveTitled("Near", dir.file("l.vnx"));
    saveTitled("Far", dir.file("links/far.vnx"));
    // The links are still links after the saves, so each save wrote through to its target rather
    // than putting a file in the link's place.
    EXPECT_TRUE(fs::is_symlink(dir.file("l.vnx")));
    EXPECT_TRUE(fs::is_symlink(dir.file("links/far.vnx")));
    EXPECT_EQ(loadedTitle(dir.file("missing.vnx")), "Near");
    EXPECT_EQ(loadedTitle(dir.file("real/far.vnx")), "Far");
}

TEST(SavePlace, ALinkLoopIsNotWritten)
{
    TempDir dir;
    // a.vnx points to b.vnx and b.vnx back to a.vnx, so the path never resolves to a file.
    fs::create_symlink("b.vnx", dir.file("a.vnx"));
    fs::create_symlink("a.vnx", dir.file("b.vnx"));
    EXPECT_THROW(saveTitled("Loop", dir.file("a.vnx")), EFileError);
    // The failed save leaves no temporary file beside the two links.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string> {"a.vnx", "b.vnx"}));
}

// The id of a process that has ended.
pid_t endedProcess()
{
    // The child exits at once and waitpid reaps it, so its id names no running process when the
    // test builds a temporary name from it.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(SavePlace, TemporariesOfEndedProcessesGoWithTheNextSave)
{
    TempDir dir;
    // The ended process's temporary name has the pid-and-counter form of a save's temporary file,
    // so the next save in the folder removes it.
    const std::string ended = ".cdvennix-" + std::to_string(endedProcess()) + "-3.tmp";
    // A save of a running process may be under way: its file stays, as do files of other names.
    const std::string running = ".cdvennix-" + std::to_string(::getppid()) + "-0.tmp";
    // These names do not fit that form, with a pid that is not a number, another prefix or another
    // kind of file, so the save must leave them.
    const std::vector<std::string> others {".cdvennix-x-1.tmp", ".design.vnx.tmp12-0", "notes.txt"};
    for (const std::string &name : others)
        writeBytes(dir.file(name), "x");
    writeBytes(dir.file(ended), "half a design");
    writeBytes(dir.file(running), "half a design");
    saveTitled("Fresh", dir.file("design.vnx"));
    std::vector<std::string> expected = others;
    expected.push_back(running);
    expected.push_back("design.vnx");
    // The expected list is the others, the running process's temporary and the design file,
    // without the ended one; it is sorted before the whole list is compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
}

// A link in a folder that everyone may write to: followed only when it belongs to the user
// or to the folder's owner, as the kernel follows links there (fs.protected_symlinks).
struct SharedFolderCase
{
    const char *name;
    mode_t folderMode;
    bool linkOfTheUser;
    bool linkOfTheFolderOwner;
    bool followed;
};

class SharedFolderLink : public testing::TestWithParam<SharedFolderCase>
{
};

TEST_P(SharedFolderLink, IsFollowedOnlyWhenTheKernelWouldFollowIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of other users can be made only by root";
    const SharedFolderCase &row = GetParam();
    // Both ids differ from root's 0 and from each other, so each link owner in a row is a distinct
    // user.
    constexpr uid_t kFolderOwner = 4242;
    constexpr uid_t kStranger = 4343;
    TempDir dir;
    fs::create_directory(dir.file("shared"));
    ASSERT_EQ(::chown(dir.file("shared").c_str(), kFolderOwner, kFolderOwner), 0);
    ASSERT_EQ(::chmod(dir.file("shared").c_str(), row.folderMode), 0);
    writeBytes(dir.file("target.vnx"), "old");
    const std::string link = dir.file("shared/design.vnx");
    fs::create_symlink(dir.file("target.vnx"), link);
    const uid_t owner = row.linkOfTheUser ? ::geteuid()
        : row.linkOfTheFolderOwner        ? kFolderOwner
                                          : kStranger;
    // lchown changes the owner of the link itself, not of target.vnx.
    ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);

    if (row.followed) {
        saveTitled("Shared", link);
        EXPECT_EQ(loadedTitle(dir.file("target.vnx")), "Shared");
    } else {
        try {
            saveTitled("Shared", link);
            ADD_FAILURE() << "saved";
        } catch (const EFileError &e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + link);
        }
        EXPECT_EQ(readBytes(dir.file("target.vnx")), "old");
    }
    EXPECT_TRUE(fs::is_symlink(link));
    // Whether the save succeeded or was refused, no temporary file is left in the shared folder.
    EXPECT_EQ(namesIn(dir.file("shared")), std::vector<std::string> {"design.vnx"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SharedFolderLink,
    testing::Values(
        SharedFolderCase {"strangers_link_in_sticky_shared_folder", 01777, false, false, false},
        SharedFolderCase {"own_link_in_sticky_shared_folder", 01777, true, false, true},
        SharedFolderCase {"folder_owners_link_in_sticky_shared_folder", 01777, false, true, true},
        SharedFolderCase {"strangers_link_in_sticky_group_folder", 01775, false, false, true},
        SharedFolderCase {"strangers_link_in_shared_folder_without_sticky_bit", 0777, false, false,
                          true}),
    [](const testing::TestParamInfo<SharedFolderCase> &info) {
        return std::string(info.param.name);
    });

} // namespace
