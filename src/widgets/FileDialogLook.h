#pragma once

class QFileDialog;

// Sets up one of the program's file dialogs (Qt's own, not the platform's) so that it looks
// finished: large enough, with its Size, Type and Date Modified columns as wide as what they
// show, and with no completion list left over the window below once it has closed (typing a
// name and pressing Enter accepts the dialog while the list is open).
void tidyFileDialog(QFileDialog &dialog);
