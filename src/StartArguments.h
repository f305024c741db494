#pragma once

#include <QString>
#include <QStringList>

class TForm1;

// What the program was started with: nothing, or the one design file to open. The desktop
// entry passes the file a user opens in the file manager.
struct StartArguments
{
    enum class Kind {
        Nothing, // starts with a new, untitled design
        DesignFile, // opens designFile once the main window shows
        Help, // "-h" or "--help": the usage line on standard output
        WrongUsage, // more than one argument, or another option: the usage line on standard error
    };
    Kind kind = Kind::Nothing;
    QString designFile;
};

// The arguments after the program's name, once QApplication has taken its own (-platform,
// -style, ...). Anything that starts with "-" is an option.
StartArguments readStartArguments(const QStringList &arguments);

// "Usage: cdvennix [FILE.vnx]", with its line end.
QString usageLine();

// Opens the design file once the message loop runs, as File > Open does with that name: a
// failed open shows its error box over the main window and leaves the design untitled. A
// relative name is taken from the working directory, so the design's name is a full path, as
// the open dialog gives it.
void openAtStartUp(TForm1 &form, const QString &path);
