#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

// Offers a cover picture found for the design: the question (under caption) whether to save it
// and use it on the folder, then a save dialog proposing proposedPath, with the picture's own
// kind (PNG or JPEG, from the proposed name) as its suffix and filter. The chosen path, or
// none when the person declined or cancelled.
std::optional<std::string> askForCoverFile(QWidget *parent, const QString &caption,
                                           const QString &question,
                                           const std::string &proposedPath);
