/*
 * Checks ReadOnlyFileStream against TagLib's FileStream, opened read-only on the same generated
 * file. Each parameter case lists seeks, reads and position checks. replay runs them on each
 * stream and turns every result into text, and the two lists must be equal. Cases sized in
 * multiples of kBlock put reads near, across and past block edges and the file's end. A separate
 * test opens a folder, a FIFO and a missing path, and expects each to stay closed, read nothing
 * and report zero length.
 */
#include "ReadOnlyFileStream.h"

#include "NamedRows.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <taglib/tfilestream.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One step of a reader: a seek, a read of a number of bytes, or a look at the position.
struct Step
{
    enum Kind { Seek, Read, Tell } kind;
    long offset = 0; // Seek: the offset; Read: the number of bytes
    // Only a Seek uses this. Read and Tell steps keep the default, which replay ignores for them.
    TagLib::IOStream::Position from = TagLib::IOStream::Beginning;
};

// The default origin is the start of the file, so seekTo(10) means absolute offset 10.
Step seekTo(long offset, TagLib::IOStream::Position from = TagLib::IOStream::Beginning)
{
    return {Step::Seek, offset, from};
}
Step readBytes(long count)
{
    // The count goes into offset, and from keeps its member default because it is not named in the
    // braces.
    return {Step::Read, count};
}
Step tell()
{
    return {Step::Tell};
}

// name also becomes the gtest case name through the lambda at the end of INSTANTIATE_TEST_SUITE_P.
// fileBytes is the size of the file that fileOf writes for the case.
struct StreamCase
{
    const char *name;
    long fileBytes;
    std::vector<Step> steps;
};

// Every read's bytes and every position, as text, so that a mismatch names its step.
std::vector<std::string> replay(TagLib::IOStream &stream, const std::vector<Step> &steps)
{
    std::vector<std::string> seen;
    // The length is recorded first, so a wrong length shows up as the first differing entry before
    // any step runs.
    seen.push_back("length " + std::to_string(stream.length()));
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Seek:
            // A seek adds no entry. Its effect, including a refused seek, shows only in a later
            // tell or read.
            stream.seek(step.offset, step.from);
            break;
        case Step::Read: {
            const TagLib::ByteVector bytes
                = stream.readBlock(static_cast<ReadOnlyFileStream::Size>(step.offset));
            // Both the count and the bytes are recorded, so a short read at the end of the file
            // differs from a full one. The file holds only letters, so the text stays printable.
            seen.push_back("read " + std::to_string(bytes.size()) + ": "
                           + std::string(bytes.data(), bytes.size()));
            break;
        }
        case Step::Tell:
            seen.push_back("at " + std::to_string(stream.tell()));
            break;
        }
    }
    return seen;
}

class ReadOnlyFileStreamTest : public ::testing::TestWithParam<StreamCase>
{
protected:
    void SetUp() override
    {
        // The process id keeps runs in separate processes from sharing or deleting each other's
        // folder. Every case of one run reuses this folder, and TearDown removes it.
        dir_ = fs::temp_directory_path() / ("cdv-stream-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file of count bytes whose bytes tell where they stand.
    std::string fileOf(long count)
    {
        // The same name is used for every case. The ofstream truncates any earlier content, and
        // TearDown has removed the folder anyway.
        const fs::path path = dir_ / "file.flac";
        std::ofstream out(path, std::ios::binary);
        for (long i = 0; i < count; ++i)
            out.put(static_cast<char>('A' + (i * 7 + i / 251) % 26));
        return path.string();
    }

    fs::path dir_;
};

constexpr long kBlock = ReadOnlyFileStream::kBlockBytes;

// The stream gives what TagLib's own file stream gives for the same steps.
TEST_P(ReadOnlyFileStreamTest, ReadsAsTagLibsFileStream)
{
    const StreamCase &c = GetParam();
    const std::string path = fileOf(c.fileBytes);
    // The second argument opens TagLib's stream read-only, matching the stream under test.
    TagLib::FileStream expected(path.c_str(), true);
    ASSERT_TRUE(expected.isOpen());
    ReadOnlyFileStream stream(path);
    ASSERT_TRUE(stream.isOpen());
    // A ReadOnlyFileStream must say it is read-only, so TagLib does not treat the file as
    // writable.
    EXPECT_TRUE(stream.readOnly());
    // Each stream is replayed from its own freshly opened state at position 0. A difference in any
    // length, read or position fails the case.
    EXPECT_EQ(replay(stream, c.steps), replay(expected, c.steps));
}

// Examples: reads_across_the_block_ahead seeks to kBlock-10 and reads 20, covering 10 bytes on
// each side of the first block edge. block_ahead_cut_at_the_end reads past kBlock+50 in a file of
// only kBlock+100 bytes, so the second 40-byte read gets only the last 10 bytes.
INSTANTIATE_TEST_SUITE_P(
    ReadPatterns, ReadOnlyFileStreamTest,
    ::testing::Values(
        StreamCase {"whole_small_file", 400, {readBytes(4), tell(), readBytes(4096), tell()}},
        StreamCase {
            "empty_file",
            0,
            {readBytes(10), tell(), seekTo(-4, TagLib::IOStream::End), tell(), readBytes(1)}},
        StreamCase {"read_of_nothing", 100, {seekTo(10), readBytes(0), tell()}},
        StreamCase {"tail_from_the_end",
                    5000,
                    {seekTo(-128, TagLib::IOStream::End), tell(), readBytes(128), tell(),
                     readBytes(1), tell()}},
        StreamCase {"seek_before_the_start_keeps_the_position",
                    300,
                    {seekTo(20), seekTo(-30, TagLib::IOStream::Current), tell(), readBytes(5),
                     seekTo(-1), tell(), seekTo(-400, TagLib::IOStream::End), tell()}},
        StreamCase {"past_the_end_reads_nothing",
                    300,
                    {seekTo(1000), tell(), readBytes(10), tell(), seekTo(5, TagLib::IOStream::End),
                     tell(), readBytes(1)}},
        StreamCase {"forward_and_back_in_one_block",
                    3 * kBlock,
                    {seekTo(100), readBytes(50), seekTo(10), readBytes(20),
                     seekTo(40, TagLib::IOStream::Current), readBytes(30), tell()}},
        StreamCase {"reads_across_the_block_ahead",
                    3 * kBlock,
                    {seekTo(kBlock - 10), readBytes(20), seekTo(10), readBytes(kBlock - 5),
                     readBytes(kBlock), tell(), readBytes(20), tell()}},
        StreamCase {"reads_larger_than_a_block",
                    3 * kBlock + 17,
                    {readBytes(2 * kBlock + 3), tell(), readBytes(2 * kBlock), tell(), seekTo(5),
                     readBytes(kBlock + 1), readBytes(3)}},
        StreamCase {"block_ahead_cut_at_the_end",
                    kBlock + 100,
                    {seekTo(kBlock + 50), readBytes(40), readBytes(40), tell(), seekTo(kBlock),
                     readBytes(kBlock)}}),
    [](const auto &info) { return std::string(info.param.name); });

// What is not a regular file is not opened, and reading it gives nothing, without blocking on
// a pipe that no one writes to.
TEST(ReadOnlyFileStreamTest, OpensRegularFilesOnly)
{
    const fs::path dir
        = fs::temp_directory_path() / ("cdv-stream-kinds-" + std::to_string(::getpid()));
    // create_directories makes a folder whose name ends in .flac, so a check by name alone would
    // accept it.
    fs::create_directories(dir / "folder.flac");
    // Opening a FIFO for reading without O_NONBLOCK waits for a writer. If the stream did that,
    // this test would hang rather than fail.
    ASSERT_EQ(::mkfifo((dir / "pipe.flac").c_str(), 0600), 0);
    // missing.flac is never created, so it covers the case of a path that does not exist.
    for (const char *name : {"folder.flac", "pipe.flac", "missing.flac"}) {
        ReadOnlyFileStream stream((dir / name).string());
        EXPECT_FALSE(stream.isOpen()) << name;
        // Reads on a stream that did not open must return an empty vector, not block or fail.
        EXPECT_EQ(stream.readBlock(16).size(), 0U) << name;
        EXPECT_EQ(stream.length(), 0) << name;
    }
    fs::remove_all(dir);
}

} // namespace
