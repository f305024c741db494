/*
 * Test helpers for the design tests: an observer that records the design's notifications as text
 * lines, a fake picture and a fake image chooser in place of real image loading, a temporary
 * folder per test, and small file and text utilities. FakeImageChooser keeps state between calls,
 * since selectImageFile sets `chosen` and loadChosenImage later applies it to the design. For a
 * non-empty image path, selection must therefore come first. Tests compare `events` and `calls` as
 * exact, ordered string lists.
 */
#pragma once

#include "../support/DesignChanges.h"
#include "DesignFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Writes down every notification the design sends, one line each, in order.
class RecordingObserver : public DesignObserver
{
public:
    std::vector<std::string> events;

    void fileNameChanged(const std::string &fileName) override
    {
        events.push_back("fileName " + fileName);
    }
    void placementChanged(ImagePlacement placement) override
    {
        // Enum values are logged as their integer values, so expected strings depend on the
        // enumerators' order.
        events.push_back("placement " + std::to_string(static_cast<int>(placement)));
    }
    void stylesChanged() override { events.emplace_back("fontsRefresh"); }
    void textChanged() override { events.emplace_back("textReplaced"); }
    void alignmentChanged(TextSlot slot, TextAlignment alignment) override
    {
        events.push_back("align " + std::to_string(static_cast<int>(slot)) + " "
                         + std::to_string(static_cast<int>(alignment)));
    }
    void spineTitleChanged(SpineTitle spineTitle) override
    {
        events.push_back("spine " + std::to_string(static_cast<int>(spineTitle)));
    }
};

class FakePicture : public Picture
{
public:
    int width() const override { return 10; }
    int height() const override { return 20; }
};

// Stands in for the Image page: a path names a file when it is in `existing`.
class FakeImageChooser : public ImageFileChooser
{
public:
    std::set<std::string> existing;
    std::string chosen;
    std::vector<std::string> calls;

    // The call is logged before the check, and a missing path throws before `chosen` changes, so
    // the earlier choice survives a failed selection.
    void selectImageFile(CaseDesign &, const std::string &path) override
    {
        calls.push_back("select " + path);
        if (!existing.count(path))
            throw EFileError("No such file: " + path);
        chosen = path;
    }
    void loadChosenImage(CaseDesign &design) override
    {
        calls.push_back("load " + chosen);
        design.setImagePath(chosen);
        // An empty choice clears the picture; any other choice installs a 10 by 20 FakePicture.
        if (chosen.empty())
            changeFields(design, [&](DesignFields &f) { f.picture.reset(); });
        else
            changeFields(design,
                         [&](DesignFields &f) { f.picture = std::make_shared<FakePicture>(); });
    }
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir
{
public:
    TempDir()
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "cdv-";
        if (info)
            name += std::string(info->test_suite_name()) + "-" + info->name();
        // Replacing '/' keeps a test name with slashes as a single folder name rather than nested
        // folders.
        for (char &c : name) {
            if (c == '/')
                c = '_';
        }
        name += "-" + std::to_string(::getpid()); // test runs of several builds may overlap
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears leftovers from an earlier run that used the same name, so every test starts with
        // an empty folder.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string file(const std::string &name) const { return (path_ / name).string(); }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened gives no bytes, so the result is an empty string.
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names of the entries of a folder, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    // directory_iterator gives no fixed order, hence the sort that makes comparisons repeatable.
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string dataFile(const std::string &name)
{
    // CDV_TEST_DATA_DIR must be defined as a string literal before this header is compiled.
    return std::string(CDV_TEST_DATA_DIR) + "/" + name;
}

// Joins lines with CR LF, as the Windows profile functions end every line.
inline std::string crlf(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}
