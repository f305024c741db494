/*
 * Runs cdvennix-cli as a separate program through runCli and checks its exit status, its standard
 * output, its standard error and the files it leaves behind. CliTest gives each test a new
 * temporary folder in SetUp and deletes it in TearDown. path() names files inside that folder, and
 * data() names files under CDV_TEST_DATA_DIR. In the cases here, status 0 is success, 1 is a
 * failing file or value, and 2 is a usage error. CliCreateErrors and CliBadValues reuse the
 * fixture with tables of rows, and each row's name field becomes its test name.
 */
#include "CliRun.h"
#include "NamedRows.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the CRLF line ends of design files survive the
// comparison. A file that cannot be opened gives an empty string, not an exception.
std::string readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Creates or truncates the file and writes the bytes unchanged. The stream is a temporary, so it
// closes at the end of the statement, before the tool is started on the file.
void writeBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Fixture shared by every test here, including both parameterised suites. It owns the per-test
// folder and passes the tool's arguments through unchanged.
class CliTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests carry slashes in both names. For example, suite
        // "CliTest/CliCreateErrors" and test "FailsWithAMessageAndWritesNothing/missing_json"
        // become "cdv-cli-CliTest_CliCreateErrors-FailsWithAMessageAndWritesNothing_missing_json"
        // after the loop below.
        std::string name = "cdv-cli-" + std::string(info->test_suite_name()) + "-" + info->name();
        for (char &c : name) {
            if (c == '/')
                c = '_';
        }
        name += "-" + std::to_string(::getpid()); // test runs of several builds may overlap
        dir = fs::temp_directory_path() / name;
        // Clears whatever an earlier run with the same name left, so no test sees files it did not
        // write.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the tool with the arguments; stdin from `input` when given.
    static CliRun cli(const std::vector<std::string> &arguments, const std::string *input = nullptr)
    {
        // Without input the tool still gets a standard input, but it is empty and closed at once.
        CliOptions options;
        if (input)
            options.input = *input;
        return runCli(arguments, options);
    }

    // Returns a string because the tool's arguments are strings. The folder may not exist for a
    // name such as "no-folder/out.vnx".
    std::string path(const std::string &name) const { return (dir / name).string(); }

    fs::path dir;
};

std::string data(const std::string &name)
{
    return std::string(CDV_TEST_DATA_DIR) + "/" + name;
}

// The JSON layout is pinned exactly: two spaces per level, one array item per line. A key absent
// from the design file, such as sideTitleColor, must not appear in the output at all.
TEST_F(CliTest, DumpPrintsTheDesignAsJson)
{
    const CliRun run = cli({"dump", data("two-lines.vnx")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\"title\": \"Low\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"contents\": [\n    \"Speed of Life\",\n    \"Breaking Glass\"\n  ]"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"sideBackground\": \"clBlack\""), std::string::npos);
    EXPECT_NE(run.out.find("\"imagePlacement\": \"none\""), std::string::npos);
    EXPECT_NE(run.out.find("\"alignment\": \"center\""), std::string::npos);
    EXPECT_NE(run.out.find("\"spineTitle\": \"stacked\""), std::string::npos);
    EXPECT_EQ(run.out.find("sideTitleColor"), std::string::npos); // not in the file
}

// The spine title comes from --spine or from the JSON (--spine wins), goes into the design
// file only when it is turned, and dump shows it.
TEST_F(CliTest, CreateSetsTheSpineTitleAndDumpShowsIt)
{
    // The sample design file is the stacked case. Every expected file below is this file with at
    // most one spine line added right after the title's text line.
    const std::string stacked = readBytes(data("two-lines.vnx"));
    const std::string head = "[title]\r\ntext=Low\r\n";
    ASSERT_EQ(stacked.rfind(head, 0), 0u);
    // The cases show that --spine beats the JSON's spineTitle and that stacked writes no spine key
    // at all, even when the JSON asked for a turned title.
    const struct
    {
        std::string json;
        std::vector<std::string> options;
        const char *fileLine; // after the title's text
        const char *dumped;
    } cases[] {
        {R"({"title": "Low", "contents": ["Speed of Life", "Breaking Glass"]})",
         {"--spine", "top-to-bottom"},
         "spine=top-to-bottom\r\n",
         "top-to-bottom"},
        {R"({"title": "Low", "contents": ["Speed of Life", "Breaking Glass"],
             "spineTitle": "bottom-to-top"})",
         {},
         "spine=bottom-to-top\r\n",
         "bottom-to-top"},
        {R"({"title": "Low", "contents": ["Speed of Life", "Breaking Glass"],
             "spineTitle": "top-to-bottom"})",
         {"--spine", "bottom-to-top"},
         "spine=bottom-to-top\r\n",
         "bottom-to-top"},
        {R"({"title": "Low", "contents": ["Speed of Life", "Breaking Glass"],
             "spineTitle": "top-to-bottom"})",
         {"--spine", "stacked"},
         "",
         "stacked"},
    };
    // Each case writes over in.json and deletes out.vnx at the end, so every create starts without
    // an output file.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dumped);
        writeBytes(path("in.json"), c.json);
        std::vector<std::string> arguments {"create", path("in.json")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(path("out.vnx"));
        CliRun run = cli(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        // For the first case, the expected bytes are
        // "[title]\r\ntext=Low\r\nspine=top-to-bottom\r\n" followed by the rest of two-lines.vnx
        // unchanged.
        EXPECT_EQ(readBytes(path("out.vnx")), head + c.fileLine + stacked.substr(head.size()));
        run = cli({"dump", path("out.vnx")});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("\"spineTitle\": \"") + c.dumped + "\""),
                  std::string::npos)
            << run.out;
        fs::remove(path("out.vnx"));
    }
}

TEST_F(CliTest, SpineOptionErrorsPrintTheUsage)
{
    // The JSON is valid, so each failure below comes from the options alone. The options follow
    // the output path here, while the test above puts them before it.
    writeBytes(path("in.json"), "{}");
    const struct
    {
        std::vector<std::string> options;
        std::string message;
    } cases[] {
        {{"--spine", "sideways"},
         "--spine takes stacked, top-to-bottom or bottom-to-top, not 'sideways'"},
        {{"--spine", "Top-To-Bottom"},
         "--spine takes stacked, top-to-bottom or bottom-to-top, not 'Top-To-Bottom'"},
        {{"--spine", "stacked", "--spine", "stacked"}, "--spine is given more than once"},
        {{"--spine"}, "--spine needs a value"},
        {{"--colour", "red"}, "unknown option --colour"},
    };
    // Case matters ("Top-To-Bottom" is refused), and a repeated --spine is refused even with the
    // same value. Each failure prints its message and then the create usage, exits with 2 and
    // creates no output file.
    for (const auto &c : cases) {
        std::vector<std::string> arguments {"create", path("in.json"), path("out.vnx")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err.rfind("cdvennix-cli: " + c.message + "\nUsage: cdvennix-cli create ", 0),
                  0u)
            << run.err;
        EXPECT_FALSE(fs::exists(path("out.vnx")));
    }
}

// The output must equal the sample files byte for byte. An input of "-" reads the JSON from
// standard input, and an empty object gives the same bytes as new-design.vnx.
TEST_F(CliTest, CreateWritesWhatTheWindowsFunctionsWrite)
{
    const std::string twoLines
        = R"({"title": "Low", "contents": ["Speed of Life", "Breaking Glass"]})";
    writeBytes(path("two.json"), twoLines);
    CliRun run = cli({"create", path("two.json"), path("two.vnx")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(path("two.vnx")), readBytes(data("two-lines.vnx")));

    const std::string empty = "{}";
    run = cli({"create", "-", path("new.vnx")}, &empty);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readBytes(path("new.vnx")), readBytes(data("new-design.vnx")));
}

TEST_F(CliTest, DumpThenCreateGivesTheExamplesBackByteForByte)
{
    // Round trip over every .vnx file in the examples folder: the JSON that dump prints must make
    // create write the same bytes again. Files with other extensions are skipped.
    for (const auto &entry : fs::directory_iterator(CDV_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".vnx")
            continue;
        const CliRun dumped = cli({"dump", entry.path().string()});
        ASSERT_EQ(dumped.status, 0) << entry.path() << dumped.err;
        writeBytes(path("design.json"), dumped.out);
        // Removes the previous example's output, so each comparison reads only what this create
        // wrote.
        fs::remove(path("again.vnx"));
        const CliRun created = cli({"create", path("design.json"), path("again.vnx")});
        ASSERT_EQ(created.status, 0) << entry.path() << created.err;
        EXPECT_EQ(readBytes(path("again.vnx")), readBytes(entry.path())) << entry.path();
    }
}

// The disc label's choices: in the JSON only when the file has them, and dump | create keeps
// the bytes either way. A damaged choice loads its default with one warning naming it.
TEST_F(CliTest, DiscChoicesGoThroughDumpAndCreate)
{
    // Only picture and title are given, yet the written section also holds contents=below-hole.
    // Once the section is written, it carries all three choices, and dump shows all three.
    const std::string json
        = R"({"title": "Blue Train", "disc": {"picture": "centre", "title": "straight"}})";
    writeBytes(path("in.json"), json);
    ASSERT_EQ(cli({"create", path("in.json"), path("disc.vnx")}).status, 0);
    EXPECT_NE(readBytes(path("disc.vnx"))
                  .find("[disc]\r\npicture=centre\r\ntitle=straight\r\n"
                        "contents=below-hole\r\n"),
              std::string::npos);
    const CliRun dumped = cli({"dump", path("disc.vnx")});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_NE(dumped.out.find("\"disc\": {\n    \"picture\": \"centre\",\n    \"title\": "
                              "\"straight\",\n    \"contents\": \"below-hole\""),
              std::string::npos)
        << dumped.out;
    writeBytes(path("again.json"), dumped.out);
    ASSERT_EQ(cli({"create", path("again.json"), path("again.vnx")}).status, 0);
    EXPECT_EQ(readBytes(path("again.vnx")), readBytes(path("disc.vnx")));

    // All back at the defaults: no section, no key in the JSON.
    writeBytes(path("plain.json"),
               R"({"title": "Blue Train", "disc": {"picture": "like-folder", "title": )"
               R"("along-top"}})");
    // With every choice at its default, neither the file nor the dump mentions the disc at all.
    // The search covers the whole dump output.
    ASSERT_EQ(cli({"create", path("plain.json"), path("plain.vnx")}).status, 0);
    EXPECT_EQ(readBytes(path("plain.vnx")).find("[disc]"), std::string::npos);
    EXPECT_EQ(cli({"dump", path("plain.vnx")}).out.find("disc"), std::string::npos);

    // curly is no known title choice. Dump still succeeds, loads along-top with a warning on
    // standard error, and reads the valid contents=none beside it.
    writeBytes(path("damaged.vnx"),
               "[title]\r\ntext=Blue Train\r\n[disc]\r\ntitle=curly\r\n"
               "contents=none\r\n");
    const CliRun damaged = cli({"dump", path("damaged.vnx")});
    EXPECT_EQ(damaged.status, 0);
    EXPECT_NE(damaged.err.find("\"title\" was not readable and loaded its default (along-top)"),
              std::string::npos)
        << damaged.err;
    EXPECT_NE(damaged.out.find("\"contents\": \"none\""), std::string::npos) << damaged.out;

    // The JSON is stricter than the reader: the same unknown choice makes create fail and list the
    // accepted values.
    writeBytes(path("bad.json"), R"({"disc": {"title": "curly"}})");
    const CliRun refused = cli({"create", path("bad.json"), path("bad.vnx")});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find("disc.title: must be one of along-top, straight, none"),
              std::string::npos)
        << refused.err;
}

TEST_F(CliTest, CreateFromJsonAndDumpAgree)
{
    // The colour is given as a hexadecimal text and folderBackground as the number 255. Dump keeps
    // the text as it is and shows 255 as clRed.
    writeBytes(path("in.json"),
               R"({"styles": {"caseTitle": {"color": "$00FF8000", "alignment": "right", "size": 9}},
            "imagePlacement": "caseOnly", "imagePath": "/pics/cover.bmp",
            "folderBackground": 255})");
    ASSERT_EQ(cli({"create", path("in.json"), path("out.vnx")}).status, 0);
    const CliRun run = cli({"dump", path("out.vnx")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"color\": \"$00FF8000\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"alignment\": \"right\""), std::string::npos);
    EXPECT_NE(run.out.find("\"imagePlacement\": \"caseOnly\""), std::string::npos);
    EXPECT_NE(run.out.find("\"imagePath\": \"/pics/cover.bmp\""), std::string::npos);
    EXPECT_NE(run.out.find("\"folderBackground\": \"clRed\""), std::string::npos);
}

// One row of CliCreateErrors. "IN" in the message stands for the input path and is replaced before
// the comparison.
struct ErrorCase
{
    const char *name;
    std::string json; // written to in.json; empty: no input file at all
    std::string message; // the start of stderr after "cdvennix-cli: "
};

// Builds the long line of the line_longer_than_the_reader_keeps row. 1500 one-byte characters and
// 548 two-byte UTF-8 pieces make 2048 characters in 2596 bytes, and the message counts characters.
std::string repeated(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class CliCreateErrors : public CliTest, public testing::WithParamInterface<ErrorCase>
{
};

// Only the start of standard error is checked, so messages that carry a library's text, such as
// the JSON parse error, need only their prefix. Status 1 is required here, unlike the 2 of usage
// errors.
TEST_P(CliCreateErrors, FailsWithAMessageAndWritesNothing)
{
    if (!GetParam().json.empty())
        writeBytes(path("in.json"), GetParam().json);
    const CliRun run = cli({"create", path("in.json"), path("out.vnx")});
    EXPECT_EQ(run.status, 1);
    std::string message = GetParam().message;
    // Only the first "IN" is replaced. Every message in the table begins with it, so "IN: no such
    // file" becomes the full in.json path followed by ": no such file".
    const std::size_t at = message.find("IN");
    if (at != std::string::npos)
        message.replace(at, 2, path("in.json"));
    EXPECT_EQ(run.err.rfind("cdvennix-cli: " + message, 0), 0u) << run.err;
    EXPECT_FALSE(fs::exists(path("out.vnx")));
}

// The table's limits include the following. A size of -2147483648 fits the JSON but is refused,
// because the reader only keeps -2147483647 to 2147483647. Titles, lines and font names stop at
// one character below the counts 2048 and 32. An empty font name is refused outright.
INSTANTIATE_TEST_SUITE_P(
    CliTest, CliCreateErrors,
    testing::Values(
        ErrorCase {"missing_json", "", "IN: no such file"},
        ErrorCase {"not_json", "{title", "IN: [json.exception.parse_error"},
        ErrorCase {"not_an_object", "[]", "IN: design: must be an object"},
        ErrorCase {"unknown_field", R"({"titel": "x"})", "IN: titel: is not a field of a design"},
        ErrorCase {"title_not_text", R"({"title": 5})", "IN: title: must be a text"},
        ErrorCase {"line_break", R"({"contents": ["a", "b\nc"]})",
                   "IN: contents[1]: must not hold a line break"},
        ErrorCase {"nul_in_text", R"({"contents": ["a", "b\u0000c"]})",
                   "IN: contents[1]: must not hold a NUL character"},
        ErrorCase {"bad_colour", R"({"caseBackground": "clOrange"})",
                   "IN: caseBackground: 'clOrange' is not a valid integer value"},
        ErrorCase {"colour_out_of_range", R"({"caseBackground": 4294967296})",
                   "IN: caseBackground: is out of range"},
        ErrorCase {"bad_alignment", R"({"styles": {"caseTitle": {"alignment": "middle"}}})",
                   "IN: styles.caseTitle.alignment: must be one of left, center, right"},
        ErrorCase {"bad_slot", R"({"styles": {"spine": {}}})",
                   "IN: styles.spine: is not a text block"},
        ErrorCase {"bad_flag", R"({"styles": {"caseTitle": {"bold": 1}}})",
                   "IN: styles.caseTitle.bold: must be true or false"},
        ErrorCase {"bad_placement", R"({"imagePlacement": "front"})",
                   "IN: imagePlacement: must be one of none, folderOnly, caseOnly, both"},
        ErrorCase {"bad_spine_title", R"({"spineTitle": "sideways"})",
                   "IN: spineTitle: must be one of stacked, top-to-bottom, bottom-to-top"},
        // Values a design file would not give back.
        ErrorCase {"size_the_reader_refuses",
                   R"({"styles": {"folderTitle": {"size": -2147483648}}})",
                   "IN: styles.folderTitle.size: is out of range: -2147483648 is not from "
                   "-2147483647 to 2147483647"},
        ErrorCase {"title_longer_than_the_reader_keeps",
                   R"({"title": ")" + std::string(2048, 't') + R"("})",
                   "IN: title: holds 2048 characters; a design file keeps at most 2047"},
        ErrorCase {"line_longer_than_the_reader_keeps",
                   R"({"contents": ["a", ")" + std::string(1500, 'l') + repeated("\xC3\xA9", 548)
                       + R"("]})",
                   "IN: contents[1]: holds 2048 characters; a design file keeps at most 2047"},
        ErrorCase {"font_name_longer_than_the_reader_keeps",
                   R"({"styles": {"caseTitle": {"fontName": ")" + std::string(32, 'f') + R"("}}})",
                   "IN: styles.caseTitle.fontName: holds 32 characters; a design file keeps at "
                   "most 31"},
        ErrorCase {"font_name_empty", R"({"styles": {"caseTitle": {"fontName": ""}}})",
                   "IN: styles.caseTitle.fontName: must not be empty"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

// Standard error is compared whole here, not just its start.
TEST_F(CliTest, ErrorsOfTheDesignFileAreReported)
{
    CliRun run = cli({"dump", path("absent.vnx")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cdvennix-cli: " + path("absent.vnx") + ": no such file\n");

    // Every command checks the files it reads alike: a folder is no design file.
    run = cli({"dump", dir.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cdvennix-cli: " + dir.string() + ": is a folder, not a design file\n");
    run = cli({"create", dir.string(), path("out.vnx")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cdvennix-cli: " + dir.string() + ": is a folder, not a JSON file\n");

    // The file stores alignment as a number, so the name center is refused. The failed dump prints
    // nothing on standard output.
    writeBytes(path("bad.vnx"), "[ctf]\r\nalign=center\r\n");
    run = cli({"dump", path("bad.vnx")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "cdvennix-cli: " + path("bad.vnx")
                  + ": [ctf] align: 'center' is not a valid integer "
                    "value\n");
    EXPECT_EQ(run.out, "");

    writeBytes(path("in.json"), "{}");
    // The folder of the output path does not exist. This message has no path prefix of its own and
    // names the path after "Unable to write to".
    run = cli({"create", path("in.json"), path("no-folder/out.vnx")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cdvennix-cli: Unable to write to " + path("no-folder/out.vnx") + "\n");
}

// A value of a design file that is no number: the file, the section and the key, then the
// reader's own text (the window's error box shows that text alone); a whole number that does
// not fit is called out of range.
struct BadValueCase
{
    const char *name;
    // A whole design file with CRLF line ends, holding only the bad section and key.
    std::string file;
    std::string message; // after "cdvennix-cli: FILE: "
};

class CliBadValues : public CliTest, public testing::WithParamInterface<BadValueCase>
{
};

// Every row must fail with status 1, produce exactly one line of standard error and print nothing
// on standard output.
TEST_P(CliBadValues, NameTheFileSectionAndKey)
{
    writeBytes(path("bad.vnx"), GetParam().file);
    const CliRun run = cli({"dump", path("bad.vnx")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cdvennix-cli: " + path("bad.vnx") + ": " + GetParam().message + "\n");
    EXPECT_EQ(run.out, "");
}

// 2147483648 is one past the largest size the message allows, and twenty digits are still reported
// as out of range. Digits followed by a letter count as not a number, not out of range. $1FFFFFFFF
// has nine hexadecimal digits against the eight allowed.
INSTANTIATE_TEST_SUITE_P(
    CliTest, CliBadValues,
    testing::Values(
        BadValueCase {"count_not_a_number", "[cont]\r\nno=two\r\n",
                      "[cont] no: 'two' is not a valid integer value"},
        BadValueCase {"size_out_of_range", "[fcf]\r\nsize=2147483648\r\n",
                      "[fcf] size: '2147483648' is out of range (at most 2147483647 either way, "
                      "or 8 hexadecimal digits)"},
        BadValueCase {"size_far_out_of_range", "[fcf]\r\nsize=-99999999999999999999\r\n",
                      "[fcf] size: '-99999999999999999999' is out of range (at most 2147483647 "
                      "either way, or 8 hexadecimal digits)"},
        BadValueCase {"digits_then_a_letter", "[fcf]\r\nsize=99999999999x\r\n",
                      "[fcf] size: '99999999999x' is not a valid integer value"},
        BadValueCase {"colour_hex_out_of_range", "[backg]\r\nfold=$1FFFFFFFF\r\n",
                      "[backg] fold: '$1FFFFFFFF' is out of range (at most 2147483647 either way, "
                      "or 8 hexadecimal digits)"},
        BadValueCase {"colour_unknown", "[ccf]\r\ncolor=clOrange\r\n",
                      "[ccf] color: 'clOrange' is not a valid integer value"},
        BadValueCase {"flag_not_a_number", "[ftf]\r\nbold=yes\r\n",
                      "[ftf] bold: 'yes' is not a valid integer value"},
        BadValueCase {"placement_not_a_number", "[image]\r\nsel=both\r\n",
                      "[image] sel: 'both' is not a valid integer value"}),
    [](const testing::TestParamInfo<BadValueCase> &info) { return std::string(info.param.name); });

TEST_F(CliTest, UsageErrors)
{
    // With no arguments, the usage goes to standard error, lists both commands and exits with 2.
    CliRun run = cli({});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("dump FILE.vnx"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("create DESIGN.json OUT.vnx"), std::string::npos);

    run = cli({"frobnicate"});
    EXPECT_EQ(run.status, 2);
    // An unknown command prints its own line first, and more may follow, so only the prefix is
    // checked.
    EXPECT_EQ(run.err.rfind("cdvennix-cli: unknown command 'frobnicate'\n", 0), 0u);

    run = cli({"dump"});
    EXPECT_EQ(run.status, 2);
    // A known command with a missing argument prints only its own usage line, without the
    // "cdvennix-cli:" prefix.
    EXPECT_EQ(run.err, "Usage: cdvennix-cli dump FILE.vnx\n");

    // help is no error: it exits with 0 and writes the usage to standard output.
    run = cli({"help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("dump FILE.vnx"), std::string::npos);
}

} // namespace
