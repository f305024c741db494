/*
 * Tests the image page: how a chosen placement enables or disables the three file-system controls
 * in a fixed order, how picking, selecting by path, opening a design or dropping a file sets the
 * design's image path and picture, and when the modified flag changes. FakeView stands for the
 * window, with linked drive, folder and file lists over a small made-up file system, and logs
 * every enable and colour call as text. The fixture's loader records each path it is asked to load
 * and throws for the one damaged file. Parameterised suites run the same checks over tables of
 * placements, missing paths and dropped files.
 */
#include "ImagePage.h"

#include "../support/DesignChanges.h"
#include "DesignFile.h"
#include "NamedRows.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A fixed 200 by 100 picture that remembers the path it was loaded from, so tests can tell which
// file a shown picture came from.
struct FakePicture : Picture
{
    explicit FakePicture(std::string from)
        : source(std::move(from))
    {
    }
    int width() const override { return 200; }
    int height() const override { return 100; }
    std::string source;
};

// Returns an empty string for a null picture or one that is not a FakePicture, so comparing with
// an expected empty path also covers "no picture".
std::string sourceOf(const std::shared_ptr<const Picture> &picture)
{
    const auto *fake = dynamic_cast<const FakePicture *>(picture.get());
    return fake ? fake->source : std::string();
}

// Short tags for the call log; the "?" after the switch covers a value outside the three
// enumerators.
const char *controlName(FileSystemControl c)
{
    switch (c) {
    case FileSystemControl::DriveBox:
        return "drive";
    case FileSystemControl::DirectoryList:
        return "dirs";
    case FileSystemControl::FileList:
        return "files";
    }
    return "?";
}

// The window as the logic sees it: the linked lists over a small made-up file system.
class FakeView : public ImagePageView
{
public:
    // One text entry per enable or colour call, in call order, such as "enable drive" followed by
    // "white drive".
    std::vector<std::string> calls;
    std::set<std::string> folders {"/pics", "/other"};
    std::set<std::string> files {"/pics/a.bmp", "/pics/b.bmp", "/other/c.bmp"};
    std::string folder = "/pics";
    // A bare file name; selectedFilePath joins it to folder.
    std::string selected; // file name in folder
    std::shared_ptr<const Picture> shown;
    ImagePlacement checked = ImagePlacement::None;

    void setControlEnabled(FileSystemControl c, bool enabled) override
    {
        calls.push_back(std::string(enabled ? "enable " : "disable ") + controlName(c));
    }
    // Only silver and white are told apart; any other colour is logged as "? " so that an
    // unexpected colour fails the comparisons.
    void setControlColor(FileSystemControl c, TColor color) override
    {
        calls.push_back(std::string(color == clSilver      ? "silver "
                                        : color == clWhite ? "white "
                                                           : "? ")
                        + controlName(c));
    }
    void showPlacement(ImagePlacement placement) override { checked = placement; }
    // Empty when nothing is selected, otherwise folder, a slash and the file name.
    std::string selectedFilePath() const override
    {
        return selected.empty() ? std::string() : folder + "/" + selected;
    }
    // Example with folder "/pics": "/other/c.bmp" gives dir "/other", a known folder, so the list
    // moves there, clears its selection and reports reread; c.bmp then exists there, so it is
    // selected. "/other/gone.bmp" rereads but selects nothing. "/nowhere/x.bmp" and a backslash
    // path, where rfind finds no slash and dir is the whole string, change nothing.
    FileSelection selectFilePath(const std::string &path) override
    {
        FileSelection result;
        const auto slash = path.rfind('/');
        const std::string dir = path.substr(0, slash);
        if (folders.count(dir) && dir != folder) {
            folder = dir;
            selected.clear();
            result.reread = true;
        }
        if (dir == folder && files.count(path)) {
            selected = path.substr(slash + 1);
            result.selected = true;
        }
        return result;
    }
    void showPicture(const std::shared_ptr<const Picture> &picture) override { shown = picture; }

    // The user clicks a file, or opens another folder (which re-reads and selects nothing).
    void click(const std::string &name) { selected = name; }
    // Unlike selectFilePath, this moves without checking that the folder exists, as a user opening
    // a folder would.
    void openFolder(const std::string &dir)
    {
        folder = dir;
        selected.clear();
    }
};

// loads and damaged are declared before page so they exist when the loader lambda, which captures
// this, is first called.
class ImagePageTest : public testing::Test
{
protected:
    CaseDesign design;
    FakeView view;
    std::vector<std::string> loads;
    // b.bmp stands for a damaged file: the loader records its path and then throws for it.
    std::set<std::string> damaged {"/pics/b.bmp"};
    ImagePage page {design, view,
                    [this](const std::string &path) -> std::shared_ptr<const Picture> {
                        loads.push_back(path);
                        if (damaged.count(path))
                            throw std::runtime_error("Bitmap image is not valid");
                        return std::make_shared<FakePicture>(path);
                    }};

    // The user's click alone does not reach the page; fileListChanged is how the page learns of
    // it.
    void pick(const std::string &name)
    {
        view.click(name);
        page.fileListChanged();
    }
};

using testing::ElementsAre;

// Each control is switched and then coloured, always drive, then folders, then files; disabling
// uses silver where enabling uses white.
const std::vector<std::string> kEnableInOrder {"enable drive", "white drive",  "enable dirs",
                                               "white dirs",   "enable files", "white files"};
const std::vector<std::string> kDisableInOrder {"disable drive", "silver drive",  "disable dirs",
                                                "silver dirs",   "disable files", "silver files"};

struct PlacementCase
{
    const char *name;
    ImagePlacement from;
    ImagePlacement to;
    std::vector<std::string> switched;
};

class PlacementTest : public ImagePageTest, public testing::WithParamInterface<PlacementCase>
{
};

// A file is picked first so the test can show that changing placement leaves the chosen file and
// its picture alone.
TEST_P(PlacementTest, SwitchesControlsInOrderAndSetsModified)
{
    const PlacementCase &c = GetParam();
    changeFields(design, [&](DesignFields &f) { f.imagePlacement = c.from; });
    pick("a.bmp");
    // Clearing the log leaves only the calls that placementChosen itself makes.
    view.calls.clear();

    page.placementChosen(c.to);

    EXPECT_EQ(view.calls, c.switched);
    EXPECT_EQ(design.imagePlacement(), c.to);
    EXPECT_EQ(view.checked, c.to);
    EXPECT_TRUE(design.modified());
    // The chosen file and the picture stay whatever the placement.
    EXPECT_EQ(design.imagePath(), "/pics/a.bmp");
    EXPECT_EQ(sourceOf(design.picture()), "/pics/a.bmp");
    EXPECT_EQ(sourceOf(view.shown), "/pics/a.bmp");
}

INSTANTIATE_TEST_SUITE_P(
    ImagePage, PlacementTest,
    testing::Values(
        PlacementCase {"none_to_both", ImagePlacement::None, ImagePlacement::Both, kEnableInOrder},
        PlacementCase {"both_to_none", ImagePlacement::Both, ImagePlacement::None, kDisableInOrder},
        PlacementCase {"folder_to_case", ImagePlacement::FolderOnly, ImagePlacement::CaseOnly,
                       kEnableInOrder},
        PlacementCase {"none_to_folder", ImagePlacement::None, ImagePlacement::FolderOnly,
                       kEnableInOrder},
        PlacementCase {"case_to_none", ImagePlacement::CaseOnly, ImagePlacement::None,
                       kDisableInOrder}),
    [](const testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

// No file is picked here, so the log holds only the two switches: six enable entries and six
// disable entries.
TEST_F(ImagePageTest, BothThenNoneSetsModifiedEachTime)
{
    page.placementChosen(ImagePlacement::Both);
    EXPECT_TRUE(design.modified());
    design.setModified(false);
    page.placementChosen(ImagePlacement::None);
    EXPECT_TRUE(design.modified());
    EXPECT_EQ(view.calls.size(), kEnableInOrder.size() + kDisableInOrder.size());
}

// Picking loads and shows a file but never sets modified; changing folder without a selection
// clears path and picture, and loads nothing more.
TEST_F(ImagePageTest, PickingFilesLoadsThemAndNeverSetsModified)
{
    pick("a.bmp");
    EXPECT_EQ(design.imagePath(), "/pics/a.bmp");
    EXPECT_EQ(sourceOf(design.picture()), "/pics/a.bmp");
    EXPECT_EQ(sourceOf(view.shown), "/pics/a.bmp");
    EXPECT_FALSE(design.modified());

    // Opening another folder re-reads the list with nothing selected: the picture goes.
    view.openFolder("/other");
    page.fileListChanged();
    EXPECT_EQ(design.imagePath(), "");
    EXPECT_EQ(design.picture(), nullptr);
    EXPECT_EQ(view.shown, nullptr);
    EXPECT_THAT(loads, ElementsAre("/pics/a.bmp"));
    EXPECT_FALSE(design.modified());
}

// The failing load propagates out of pick; the path has already moved to b.bmp, while the picture
// and the shown image stay a.bmp.
TEST_F(ImagePageTest, DamagedFileStaysChosenWhilePreviousPictureStays)
{
    pick("a.bmp");
    try {
        pick("b.bmp");
        FAIL() << "loaded";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }
    EXPECT_EQ(design.imagePath(), "/pics/b.bmp");
    EXPECT_EQ(sourceOf(design.picture()), "/pics/a.bmp");
    EXPECT_EQ(sourceOf(view.shown), "/pics/a.bmp");
}

// resetToNew must send the full disable sequence and show None, yet keep the chosen file and its
// picture, and leave modified false.
TEST_F(ImagePageTest, NewDisablesControlsButKeepsFileAndPicture)
{
    page.placementChosen(ImagePlacement::Both);
    pick("a.bmp");
    view.calls.clear();

    design.resetToNew();

    EXPECT_EQ(view.calls, kDisableInOrder);
    EXPECT_EQ(view.checked, ImagePlacement::None);
    EXPECT_EQ(design.imagePath(), "/pics/a.bmp");
    EXPECT_EQ(sourceOf(design.picture()), "/pics/a.bmp");
    EXPECT_EQ(sourceOf(view.shown), "/pics/a.bmp");
    EXPECT_FALSE(design.modified());
}

// selectImageFile moves the lists and sets the path but loads nothing; the picture changes only
// after loadChosenImage.
TEST_F(ImagePageTest, SelectingByPathInAnotherFolderMovesThereAndLoads)
{
    pick("a.bmp");
    page.selectImageFile(design, "/other/c.bmp");
    EXPECT_EQ(view.folder, "/other");
    EXPECT_EQ(design.imagePath(), "/other/c.bmp");
    page.loadChosenImage(design);
    EXPECT_EQ(sourceOf(design.picture()), "/other/c.bmp");
    EXPECT_EQ(sourceOf(view.shown), "/other/c.bmp");
    EXPECT_FALSE(design.modified());
}

// An empty path is ignored without an error, keeping both path and picture.
TEST_F(ImagePageTest, SelectingEmptyPathChangesNothing)
{
    pick("a.bmp");
    page.selectImageFile(design, "");
    EXPECT_EQ(design.imagePath(), "/pics/a.bmp");
    EXPECT_EQ(sourceOf(design.picture()), "/pics/a.bmp");
}

// folderAfter is where the list must stand after the failure; pictureKept says whether the earlier
// picture and path survive.
struct MissingCase
{
    const char *name;
    std::string path;
    std::string folderAfter;
    bool pictureKept;
};

class MissingFileTest : public ImagePageTest, public testing::WithParamInterface<MissingCase>
{
};

TEST_P(MissingFileTest, FailsWithInvalidFileName)
{
    const MissingCase &c = GetParam();
    pick("a.bmp");
    try {
        page.selectImageFile(design, c.path);
        FAIL() << "selected";
    } catch (const EFileError &e) {
        // The message is "Invalid file name - " followed by the path exactly as given.
        EXPECT_EQ(std::string(e.what()), "Invalid file name - " + c.path);
    }
    EXPECT_EQ(view.folder, c.folderAfter);
    if (c.pictureKept) {
        EXPECT_EQ(sourceOf(design.picture()), "/pics/a.bmp");
    } else {
        EXPECT_EQ(design.picture(), nullptr);
        EXPECT_EQ(view.shown, nullptr);
        EXPECT_EQ(design.imagePath(), "");
    }
}

// Only a missing file in another existing folder moves the list, which rereads with nothing
// selected and so drops picture and path; the other paths leave the list at /pics.
INSTANTIATE_TEST_SUITE_P(
    ImagePage, MissingFileTest,
    testing::Values(MissingCase {"in_existing_other_folder", "/other/gone.bmp", "/other", false},
                    MissingCase {"in_current_folder", "/pics/gone.bmp", "/pics", true},
                    MissingCase {"in_missing_folder", "/nowhere/x.bmp", "/pics", true},
                    MissingCase {"windows_path", "C:\\pics\\x.bmp", "/pics", true}),
    [](const testing::TestParamInfo<MissingCase> &info) { return std::string(info.param.name); });

// A design file from disk, opened into a page whose lists stand elsewhere.
class OpenTest : public ImagePageTest
{
protected:
    // One name per process and test, so that test runs of several builds cannot collide.
    std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("image_page_" + std::to_string(::getpid()) + "_"
           + testing::UnitTest::GetInstance()->current_test_info()->name() + ".vnx");
    // Removes the fixture file even when the test fails partway.
    void TearDown() override { std::filesystem::remove(file); }
    // Writes only an [image] section, with plain \n line ends.
    void writeImageSection(const std::string &lines)
    {
        std::ofstream(file) << "[image]\n" << lines;
    }
};

TEST_F(OpenTest, RestoresPlacementFileAndPicture)
{
    writeImageSection("sel=3\nimgpath=/other/c.bmp\n");
    readDesignFile(design, file.string(), &page);
    EXPECT_EQ(design.imagePlacement(), ImagePlacement::Both);
    EXPECT_EQ(view.checked, ImagePlacement::Both);
    EXPECT_EQ(view.calls, kEnableInOrder);
    EXPECT_EQ(view.folder, "/other");
    EXPECT_EQ(design.imagePath(), "/other/c.bmp");
    EXPECT_EQ(sourceOf(design.picture()), "/other/c.bmp");
    EXPECT_EQ(sourceOf(view.shown), "/other/c.bmp");
}

// With sel=0 the imgpath is ignored: the list stays at /pics and the picked a.bmp stays chosen and
// loaded.
TEST_F(OpenTest, NonePlacementLeavesFileAndPicture)
{
    pick("a.bmp");
    writeImageSection("sel=0\nimgpath=/other/c.bmp\n");
    readDesignFile(design, file.string(), &page);
    EXPECT_EQ(view.folder, "/pics");
    EXPECT_EQ(design.imagePath(), "/pics/a.bmp");
    EXPECT_EQ(sourceOf(design.picture()), "/pics/a.bmp");
}

// With no imgpath key the placement (sel=1, FolderOnly) is applied and marks the design modified
// before the read fails with "(none)" in place of a path.
TEST_F(OpenTest, MissingPathFailsAfterPlacementApplied)
{
    writeImageSection("sel=1\n");
    try {
        readDesignFile(design, file.string(), &page);
        FAIL() << "loaded";
    } catch (const EFileError &e) {
        EXPECT_STREQ(e.what(), "Invalid file name - (none)");
    }
    EXPECT_EQ(design.imagePlacement(), ImagePlacement::FolderOnly);
    EXPECT_EQ(view.calls, kEnableInOrder);
    EXPECT_TRUE(design.modified());
}

// loads is cleared so the single expected entry shows that an empty imgpath reloads the file
// already chosen.
TEST_F(OpenTest, EmptyPathKeepsChosenFileAndLoadsIt)
{
    pick("a.bmp");
    loads.clear();
    writeImageSection("sel=2\nimgpath=\n");
    readDesignFile(design, file.string(), &page);
    EXPECT_EQ(design.imagePath(), "/pics/a.bmp");
    EXPECT_THAT(loads, ElementsAre("/pics/a.bmp"));
}

} // namespace

namespace {

// A picture file chosen outside the file list (dropped onto the window).
struct ChosenPictureCase
{
    const char *name;
    ImagePlacement placement;
    std::string path;
    ImagePlacement placementAfter;
    bool modifiedAfter;
    std::string pictureAfter; // the picture's source; the file and the list's selection too
};

class PictureFileChosenTest : public ImagePageTest,
                              public testing::WithParamInterface<ChosenPictureCase>
{
};

// Placement is chosen only for rows that need one other than None, before the file is picked.
TEST_P(PictureFileChosenTest, BecomesThePictureAndAnUnusedPlacementTheFolder)
{
    const ChosenPictureCase &c = GetParam();
    if (c.placement != ImagePlacement::None)
        page.placementChosen(c.placement);
    pick("a.bmp");
    // Clearing the flag here lets each row's modifiedAfter measure only what pictureFileChosen
    // does.
    design.setModified(false);

    // Only the damaged row throws; its message is checked, and the checks below then show that
    // nothing changed.
    try {
        page.pictureFileChosen(c.path);
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }

    EXPECT_EQ(design.imagePlacement(), c.placementAfter);
    EXPECT_EQ(view.checked, c.placementAfter);
    EXPECT_EQ(design.modified(), c.modifiedAfter);
    EXPECT_EQ(design.imagePath(), c.pictureAfter);
    EXPECT_EQ(view.selectedFilePath(), c.pictureAfter);
    EXPECT_EQ(sourceOf(design.picture()), c.pictureAfter);
    EXPECT_EQ(sourceOf(view.shown), c.pictureAfter);
}

// An unused None placement becomes FolderOnly and sets modified; a placement already in use stays,
// and modified stays false; the damaged file leaves placement, file and picture as they were.
INSTANTIATE_TEST_SUITE_P(
    ImagePage, PictureFileChosenTest,
    testing::Values(ChosenPictureCase {"unused_placement_becomes_folder", ImagePlacement::None,
                                       "/other/c.bmp", ImagePlacement::FolderOnly, true,
                                       "/other/c.bmp"},
                    ChosenPictureCase {"placement_in_use_stays", ImagePlacement::Both,
                                       "/other/c.bmp", ImagePlacement::Both, false, "/other/c.bmp"},
                    ChosenPictureCase {"case_placement_stays", ImagePlacement::CaseOnly,
                                       "/pics/a.bmp", ImagePlacement::CaseOnly, false,
                                       "/pics/a.bmp"},
                    ChosenPictureCase {"damaged_picture_changes_nothing", ImagePlacement::None,
                                       "/pics/b.bmp", ImagePlacement::None, false, "/pics/a.bmp"}),
    [](const testing::TestParamInfo<ChosenPictureCase> &info) {
        return std::string(info.param.name);
    });

} // namespace
