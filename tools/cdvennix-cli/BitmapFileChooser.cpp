/*
 * Checks a stored picture path, then reads the picture from it: selectImageFile stores the
 * absolute path only for an accepted regular file, and loadChosenImage reads whatever path the
 * design then holds.
 */
#include "BitmapFileChooser.h"

#include "BitmapReader.h"

#include <QFileInfo>
#include <QString>

void BitmapFileChooser::selectImageFile(CaseDesign &design, const std::string &path)
{
    const QFileInfo info(QString::fromStdString(path));
    if (info.exists() && !info.isFile()) // a folder, FIFO, device or socket: never opened
        throw EFOpenError("Cannot open file " + path);
    // A path that does not exist also fails isFile, so it gets the invalid-name error rather than
    // the open error.
    if (!info.isFile() || !pictureFormatOfName(info.fileName().toStdString()))
        throw EFileError("Invalid file name - " + path);
    // Stored absolute, so a later read does not depend on the working directory.
    design.setImagePath(info.absoluteFilePath().toStdString());
}

void BitmapFileChooser::loadChosenImage(CaseDesign &design)
{
    if (design.imagePath().empty()) {
        design.setPicture(nullptr);
        return;
    }
    design.setPicture(readPictureFile(design.imagePath()));
}
