#pragma once

#include "DesignFile.h"

// The picture step of a load where there is no Image page (the command-line tool): the stored
// path is taken as the chosen file when the page's file list would list it with one of its
// masks (an existing regular file whose name ends in ".bmp", ".png", ".jpg" or ".jpeg" in any
// letter case), and the picture is read from it.
class BitmapFileChooser : public ImageFileChooser
{
public:
    // Throws EFOpenError "Cannot open file <path>" for a folder, FIFO, device or socket, and
    // EFileError "Invalid file name - <path>" for any other file the list would not show.
    void selectImageFile(CaseDesign &design, const std::string &path) override;
    // Reads the design's image path with readPictureFile; an empty path empties the picture.
    void loadChosenImage(CaseDesign &design) override;
};
