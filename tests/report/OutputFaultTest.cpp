// Page exports interrupted at every call of their save, by the file size limit and by a full
// file system: each must end in "Unable to write to <file>" with the old file unchanged and no
// temporary file left, or in the whole new file.
#include "NamedRows.h"
#include "PageOutput.h"
#include "ReportTestSupport.h"
#include "SaveFaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using save_faults::Call;

// One output format under test: the name used in test names, the file suffix, the function that
// writes the page, and the bytes that every complete file of that format ends with.
struct OutputKind
{
    const char *name;
    const char *suffix;
    std::function<void(const QString &, const LaidOutPage &)> write;
    const char *ending; // the last bytes of a whole file
};

// Reads in binary so the bytes compared with oldBytes and with the ending are exactly those on
// disk.
std::string readBytes(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string &file, const std::string &bytes)
{
    // Truncating puts the old content back in place before each attempt, so every case starts from
    // the same old file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class OutputFault : public testing::TestWithParam<OutputKind>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString();
        DesignFields design;
        design.title = "Interrupted export";
        // Thirty content lines make the exported file large enough that the full file system
        // test's check of more than two 4096-byte pages holds.
        for (int i = 1; i <= 30; ++i)
            design.contents.push_back(std::to_string(i) + " A track with a long enough title");
        page = composedPage(design);
        useFolder(folder);
    }
    // Clears the hook so a test that stops early cannot leave one active for the next test.
    void TearDown() override { save_faults::setHook({}); }

    // The output and its old content go into this folder.
    void useFolder(const std::string &path)
    {
        file = path + "/page." + GetParam().suffix;
        writeBytes(file, oldBytes);
    }

    // Writes the page; the exception's message, or empty after a save.
    std::string exportPage()
    {
        try {
            GetParam().write(QString::fromStdString(file), page);
        } catch (const std::runtime_error &e) {
            return e.what();
        }
        return {};
    }

    bool isWholeNewFile() const
    {
        const std::string bytes = readBytes(file);
        const std::string ending = GetParam().ending;
        // Three checks together: a file no longer than its ending, an unchanged old file, or one
        // cut short before its final bytes (for example "%%EOF\n" in a PDF) all count as
        // incomplete.
        return bytes.size() > ending.size() && bytes != oldBytes
            && bytes.compare(bytes.size() - ending.size(), ending.size(), ending) == 0;
    }

    void expectOldFileAlone(const std::string &message)
    {
        EXPECT_EQ(message, "Unable to write to " + file);
        const std::string bytes = readBytes(file);
        EXPECT_TRUE(bytes == oldBytes)
            << "the old file was replaced by " << bytes.size() << " bytes";
        std::vector<std::string> names;
        // Only the target's own name may remain in the folder; any other entry is a temporary file
        // left by the save.
        for (const auto &entry : fs::directory_iterator(fs::path(file).parent_path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string> {fs::path(file).filename().string()})
            << "a temporary file was left";
    }

    QTemporaryDir dir;
    std::string folder;
    std::string file;
    LaidOutPage page;
    const std::string oldBytes = "the old page\n";
};

TEST_P(OutputFault, EachFailingCallLeavesTheOldFile)
{
    std::vector<Call> calls;
    // The first run fails no call (the hook returns false) and only records the save's calls in
    // order, so the loop below knows how many calls to fail and what kind each is.
    save_faults::setHook([&calls](Call call) {
        calls.push_back(call);
        return false;
    });
    ASSERT_EQ(exportPage(), "");
    ASSERT_TRUE(isWholeNewFile());
    ASSERT_GE(calls.size(), 5u);
    bool renamed = false;
    for (std::size_t failing = 0; failing < calls.size(); ++failing) {
        SCOPED_TRACE("call " + std::to_string(failing));
        writeBytes(file, oldBytes);
        std::size_t index = 0;
        // Returns true only for the call whose index equals failing, counting from 0; with failing
        // = 2, the third call fails and all others pass.
        save_faults::setHook([&index, failing](Call) { return index++ == failing; });
        // Once any index up to this one is a SyncFolder call, this and every later failure expect
        // the new file.
        renamed = renamed || calls[failing] == Call::SyncFolder;
        const std::string message = exportPage();
        save_faults::setHook({});
        if (renamed || calls[failing] == Call::OpenUnnamed) {
            // Past the rename the new file is in place; without unnamed files the save takes
            // a named one.
            EXPECT_EQ(message, "");
            EXPECT_TRUE(isWholeNewFile());
        } else {
            expectOldFileAlone(message);
        }
    }
}

TEST_P(OutputFault, TheFileSizeLimitLeavesTheOldFile)
{
    ASSERT_EQ(exportPage(), "");
    // Size of a whole new file: every limit below it must fail the save, and a limit equal to it
    // must let the save through.
    const rlim_t size = readBytes(file).size();
    struct rlimit original
    {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (rlim_t limit : {rlim_t {0}, rlim_t {1}, rlim_t {4095}, size / 2, size - 1, size}) {
        SCOPED_TRACE("limit " + std::to_string(limit) + " of " + std::to_string(size));
        writeBytes(file, oldBytes);
        struct rlimit small = original;
        small.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::string message = exportPage();
        // Restored straight after the export, so the test's own writes are not cut short by the
        // small limit.
        setrlimit(RLIMIT_FSIZE, &original);
        if (limit == size)
            EXPECT_TRUE(isWholeNewFile()) << message;
        else
            expectOldFileAlone(message);
    }
    std::signal(SIGXFSZ, previousHandler);
}

TEST_P(OutputFault, AFullFileSystemLeavesTheOldFile)
{
    ASSERT_EQ(exportPage(), "");
    const std::size_t size = readBytes(file).size();
    constexpr std::size_t kPage = 4096;
    // A file larger than two pages makes the second room value at least 8192 bytes; for example,
    // size 10000 gives (9999 / 4096) * 4096 = 8192.
    ASSERT_GT(size, 2 * kPage) << "the page fits the small file system";
    const std::string small = folder + "/small";
    fs::create_directory(small);
    // One memory page holds the old file; the new one finds room for its first page, or for
    // all but its last bytes, which the final flush writes.
    for (std::size_t room : {kPage, (size - 1) / kPage * kPage}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(size));
        // One page for the old file plus the room left for the new one; a room of 8192 mounts with
        // size=12288.
        const std::string options = "size=" + std::to_string(kPage + room);
        if (::mount("tmpfs", small.c_str(), "tmpfs", 0, options.c_str()) != 0)
            GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
        // Points the target into the small file system and writes the old content there, which
        // uses up the first page.
        useFolder(small);
        const std::string message = exportPage();
        expectOldFileAlone(message);
        ::umount2(small.c_str(), MNT_DETACH);
    }
}

// One suite per format, named after OutputKind::name; the PNG is written at 100 dpi.
INSTANTIATE_TEST_SUITE_P(
    Formats, OutputFault,
    testing::Values(
        OutputKind {"pdf", "pdf",
                    [](const QString &file, const LaidOutPage &page) { writePdf(file, page); },
                    "%%EOF\n"},
        OutputKind {"png", "png",
                    [](const QString &file, const LaidOutPage &page) { writePng(file, page, 100); },
                    "IEND\xAE\x42\x60\x82"},
        OutputKind {"svg", "svg",
                    [](const QString &file, const LaidOutPage &page) { writeSvg(file, page); },
                    "</svg>\n"}),
    [](const testing::TestParamInfo<OutputKind> &info) { return std::string(info.param.name); });

} // namespace
