// cdvennix-cli: the design document and the cut-out form without a window.
#include "AppError.h"
#include "AtomicFile.h"
#include "CliCommand.h"

#include <cstring>
#include <iostream>

namespace {

// Every command of the tool, in the order the usage text lists them.
// CORRECTION moves and scales the whole page for a printer that puts it a little off:
// --offset-x MM, --offset-y MM (up to 50), --scale-x F, --scale-y F (0.5 to 1.5).
// print takes the printer's kept adjustment; each option given replaces one of its values.
constexpr CliCommand kCommands[] {
    {"create", "DESIGN.json OUT.vnx [--spine stacked|top-to-bottom|bottom-to-top]",
     "write a design given as JSON (\"-\" reads stdin) to a design file; --spine sets how "
     "the title stands on the spines",
     createCommand},
    {"dump", "FILE.vnx", "print a design file as JSON", dumpCommand},
    {"import", "SOURCE OUT.vnx [--into DESIGN.vnx] [--extract-cover COVER.jpg|.png] [--fit]",
     "write a design whose title and contents are the track list of an album folder, a CUE "
     "sheet or an M3U playlist (--fit: when lines will not print, the contents take the largest "
     "size from 8 to 64 points at which every line prints)",
     importCommand},
    {"print",
     "FILE.vnx|--check-page form|disc [--printer NAME] [--copies N] [--paper a4|letter] "
     "[CORRECTION] [--piece form|disc] [DISC]",
     "print the cut-out form (or the disc label, on the label sheet kept for the printer unless "
     "DISC says otherwise) through the CUPS library (the default printer unless --printer), on "
     "its paper and with its correction as kept by the window's Printer Adjustment; "
     "--check-page prints the printer check page of the form or of the disc sheet instead",
     printCommand},
    {"read-disc",
     "[DRIVE|IMAGE.cue|IMAGE.toc] OUT.vnx [--into DESIGN.vnx] [--lookup] [--release MBID] "
     "[--cover COVER.jpg|.png] [--musicbrainz-server URL] [--coverart-server URL]",
     "write a design whose title and contents are the track list of the disc in a drive (the "
     "only one when none is named) or of a disc image, named by its CD-TEXT, or with --lookup "
     "by MusicBrainz (the disc ID is sent; several releases are listed unless --release names "
     "one); --cover saves the release's front cover from the Cover Art Archive",
     readDiscCommand},
    {"render",
     "FILE.vnx|--check-page form|disc OUT.pdf|.png|.svg [--dpi N] [--paper a4|letter] "
     "[--printer-correction NAME] [CORRECTION] [--piece form|disc] [DISC]",
     "write the cut-out form (PNG at --dpi, default 300; no correction unless the one kept "
     "for printer NAME or CORRECTION: --offset-x/-y MM, --scale-x/-y F; on the paper kept for "
     "NAME, else a4, unless --paper); --piece disc writes the disc label on the sheet kept for "
     "NAME (else plain paper), DISC: --sheet plain|custom (plain: one disc in the middle with "
     "cut lines), --labels 1|2|both, --disc-centre X,Y[,X2,Y2] (mm from the sheet's corner), "
     "--disc-diameters OUTER,HOLE (default 117,41); --check-page writes the printer check page "
     "of the form or of the disc sheet instead of a design",
     renderCommand},
};

const CliCommand *findCommand(const char *name)
{
    for (const CliCommand &command : kCommands) {
        if (std::strcmp(command.name, name) == 0)
            return &command;
    }
    return nullptr;
}

void printUsage(std::ostream &out)
{
    out << "Usage: cdvennix-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const CliCommand &command : kCommands) {
        const std::string head = std::string(command.name) + " " + command.arguments;
        out << "  " << head;
        for (std::size_t i = head.size(); i < 34; ++i)
            out << ' ';
        out << ' ' << command.summary << '\n';
    }
}

} // namespace

int printCommandUsage(const char *commandName)
{
    if (const CliCommand *command = findCommand(commandName))
        std::cerr << "Usage: cdvennix-cli " << command->name << ' ' << command->arguments << '\n';
    return kExitUsage;
}

int main(int argc, char **argv)
{
    // An output past the file size limit fails with its message instead of ending the tool.
    ignoreFileSizeSignal();
    if (argc < 2) {
        printUsage(std::cerr);
        return kExitUsage;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        printUsage(std::cout);
        return kExitOk;
    }
    const CliCommand *command = findCommand(argv[1]);
    if (!command) {
        printCliError("unknown command '" + name + "'");
        printUsage(std::cerr);
        return kExitUsage;
    }
    // The one place where a command's failure is written.
    try {
        return command->run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (...) {
        // Out of memory says what could not be done: "Not enough memory to render album.vnx".
        const ErrorReport error = currentErrorReport(argc > 2 ? name + " " + argv[2] : name);
        printCliError(error.message);
        return exitStatusOf(error.kind);
    }
}
