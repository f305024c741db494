/*
 * Turns the argument list of render or print into a RenderOptions and throws std::invalid_argument
 * on the first bad value. A single loop matches each option, takes the next argument as its value,
 * checks numbers with a strict decimal test and inclusive bounds, and records the option's name so
 * that a repeat is refused. The disc options are checked against each other only after the loop,
 * so --piece, --sheet and --disc-centre may come in any order. discSheetOf then turns the parsed
 * options into the sheet to draw on a given paper.
 */
#include "RenderOptions.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace {

// A bound as a person writes it: "1", "0.5", "-50".
std::string numberText(double value)
{
    // Default stream formatting drops trailing zeros, so the bounds -50 and 0.5 appear in messages
    // as "-50" and "0.5".
    std::ostringstream text;
    text << value;
    return text.str();
}

// Decimal notation: a sign, digits with at most one point, at least one digit. strtod would
// also take "0x10", "1e3", " 5", "inf" and "nan", and reads the point by the locale.
std::optional<double> decimalNumber(const std::string &text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // from_chars does not take a leading '+', so parsing starts after any sign, and the sign is
    // applied at the end.
    const std::size_t start = i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digit = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // A lone sign or a lone point, such as "-" or ".", has no digit and is refused here.
    if (!digit)
        return std::nullopt;
    double value = 0;
    const char *first = text.data() + start;
    const char *last = text.data() + text.size();
    // A digit string too long for a double fails with a range error rather than turning into
    // infinity.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    // When text[0] is a sign it is the only one, so "-1.5" parses "1.5" and returns -1.5.
    return text[0] == '-' ? -value : value;
}

double parseNumber(const std::string &option, const std::string &text, double low, double high)
{
    const std::optional<double> value = decimalNumber(text);
    // The bounds are inclusive: --offset-x 50 passes and 50.1 does not.
    if (!value || *value < low || *value > high) {
        throw std::invalid_argument(option + " takes a number from " + numberText(low) + " to "
                                    + numberText(high) + ", not '" + text + "'");
    }
    return *value;
}

int parseWhole(const std::string &option, const std::string &text, int low, int high)
{
    const double value = parseNumber(option, text, low, high);
    // The bounds are checked first, so "5000" for --dpi gets the range message and "2.5" for
    // --copies gets the whole-number one; within the bounds the cast to int cannot overflow.
    if (value != std::floor(value))
        throw std::invalid_argument(option + " takes a whole number, not '" + text + "'");
    return static_cast<int>(value);
}

// The bounds text is empty when only the count is wrong, which gives "--disc-diameters takes
// OUTER,HOLE in mm, not '1'".
[[noreturn]] void refuseNumbers(const std::string &option, const std::string &form,
                                const std::string &text, const std::string &bounds)
{
    std::string message = option;
    message += " takes ";
    message += form;
    message += bounds;
    message += ", not '";
    message += text;
    message += "'";
    throw std::invalid_argument(message);
}

// Numbers separated by commas, each within its bounds, as many as one of `counts` says.
std::vector<double> parseNumbers(const std::string &option, const std::string &text, double low,
                                 double high, const std::vector<std::size_t> &counts,
                                 const std::string &form)
{
    std::vector<double> numbers;
    std::size_t start = 0;
    while (true) {
        // An empty part, as in "1,,2" or a trailing comma, fails the decimal check and refuses the
        // whole list.
        const std::size_t comma = text.find(',', start);
        const std::string part
            = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<double> value = decimalNumber(part);
        if (!value || *value < low || *value > high)
            refuseNumbers(option, form, text,
                          ", numbers from " + numberText(low) + " to " + numberText(high));
        numbers.push_back(*value);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // The count is checked only after every number has been read, so "10,20,30" for --disc-centre
    // is refused even though each number is in bounds.
    if (std::find(counts.begin(), counts.end(), numbers.size()) == counts.end())
        refuseNumbers(option, form, text, "");
    return numbers;
}

// The disc options together: each needs --piece disc, and they must agree.
void checkDiscOptions(const RenderOptions &options, const std::set<std::string> &given)
{
    // --check-page already names the piece, so a separate --piece beside it would be a second,
    // possibly conflicting choice.
    if (given.count("--check-page") && given.count("--piece"))
        throw std::invalid_argument("--check-page names its piece: give no --piece");
    if (options.checkPage && given.count("--labels"))
        throw std::invalid_argument("--labels is not for --check-page: it shows every label");
    // By this point options.disc holds its final value, so these options may come before or after
    // --piece.
    for (const char *option : {"--sheet", "--labels", "--disc-centre", "--disc-diameters"}) {
        if (!options.disc && given.count(option))
            throw std::invalid_argument(std::string(option) + " is for --piece disc only");
    }
    // Without --sheet neither rule applies, and discSheetOf makes the sheet custom when centres
    // are given.
    if (options.sheet == DiscSheet::Kind::Plain && !options.discCentresMm.empty())
        throw std::invalid_argument("--disc-centre is for --sheet custom, not plain");
    if (options.sheet == DiscSheet::Kind::Custom && options.discCentresMm.empty())
        throw std::invalid_argument("--sheet custom needs --disc-centre X,Y[,X2,Y2]");
    // --disc-diameters sets both sizes together, so the hole has a value whenever the outer does.
    if (options.discOuterMm && *options.discHoleMm >= *options.discOuterMm)
        throw std::invalid_argument("--disc-diameters: the hole must be smaller than the disc");
}

} // namespace

DiscSheet discSheetOf(const RenderOptions &options, PaperKind paper)
{
    DiscSheet sheet;
    sheet.paper = paper;
    // Centres given without --sheet still make a custom sheet; otherwise the kind stays as
    // DiscSheet's default.
    if (options.sheet == DiscSheet::Kind::Custom || !options.discCentresMm.empty()) {
        sheet.kind = DiscSheet::Kind::Custom;
        sheet.centresMm = options.discCentresMm;
    }
    sheet.outerDiameterMm = options.discOuterMm.value_or(kDiscOuterDiameterMm);
    sheet.holeDiameterMm = options.discHoleMm.value_or(kDiscHoleDiameterMm);
    return sheet;
}

RenderOptions parseRenderOptions(const std::vector<std::string> &arguments, bool forPrinting)
{
    RenderOptions options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // Anything not starting with "--", including a lone "-", is positional, such as the design
        // file and the output name.
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            options.positional.push_back(argument);
            continue;
        }
        // Every option takes a value. Options meant for the other command, such as --copies on
        // render, match no branch and end as unknown.
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(argument + " needs a value");
        // The next argument is always taken as the value, even when it starts with "--": "--paper
        // --dpi" reads "--dpi" as the paper.
        const std::string &value = arguments[++i];
        // The correction moves the page by at most 50 mm and scales it by at most a half.
        if (argument == "--offset-x")
            options.offsetXMm = parseNumber(argument, value, -50, 50);
        else if (argument == "--offset-y")
            options.offsetYMm = parseNumber(argument, value, -50, 50);
        else if (argument == "--scale-x")
            options.scaleX = parseNumber(argument, value, 0.5, 1.5);
        else if (argument == "--scale-y")
            options.scaleY = parseNumber(argument, value, 0.5, 1.5);
        else if (argument == "--printer-correction" && !forPrinting)
            options.correctionPrinter = value;
        else if (argument == "--paper") {
            // An unknown keyword leaves paper empty, and that empty value is what gets refused.
            options.paper = paperFromKeyword(QString::fromStdString(value));
            if (!options.paper)
                throw std::invalid_argument("--paper takes a4 or letter, not '" + value + "'");
        } else if (argument == "--dpi" && !forPrinting)
            options.dpi = parseWhole(argument, value, 10, 1200);
        else if (argument == "--printer" && forPrinting)
            options.printer = value;
        else if (argument == "--copies" && forPrinting)
            options.copies = parseWhole(argument, value, 1, 999);
        else if (argument == "--piece") {
            if (value != "form" && value != "disc")
                throw std::invalid_argument("--piece takes form or disc, not '" + value + "'");
            options.disc = value == "disc";
        } else if (argument == "--check-page") {
            if (value != "form" && value != "disc")
                throw std::invalid_argument("--check-page takes form or disc, not '" + value + "'");
            // --check-page sets disc itself, which is why checkDiscOptions refuses a --piece given
            // beside it.
            options.checkPage = true;
            options.disc = value == "disc";
        } else if (argument == "--sheet") {
            if (value != "plain" && value != "custom")
                throw std::invalid_argument("--sheet takes plain or custom, not '" + value + "'");
            options.sheet = value == "plain" ? DiscSheet::Kind::Plain : DiscSheet::Kind::Custom;
        } else if (argument == "--labels") {
            if (value != "1" && value != "2" && value != "both")
                throw std::invalid_argument("--labels takes 1, 2 or both, not '" + value + "'");
            options.labels = value == "1" ? DiscLabels::First
                : value == "2"            ? DiscLabels::Second
                                          : DiscLabels::Both;
        } else if (argument == "--disc-centre") {
            // Within the larger of the two papers.
            const std::vector<double> xy
                = parseNumbers(argument, value, 0, 300, {2, 4}, "X,Y or X,Y,X2,Y2 in mm");
            // The numbers are read in pairs, so "10,20,30,40" gives the two centres (10,20) and
            // (30,40).
            for (std::size_t k = 0; k + 1 < xy.size(); k += 2)
                options.discCentresMm.emplace_back(xy[k], xy[k + 1]);
        } else if (argument == "--disc-diameters") {
            const std::vector<double> sizes
                = parseNumbers(argument, value, 0, 150, {2}, "OUTER,HOLE in mm");
            // Only the disc has a lower limit here; a hole of 0 passes, and the hole-against-disc
            // check waits until the end.
            if (sizes[0] < 20)
                throw std::invalid_argument(
                    "--disc-diameters: a disc is at least 20 mm across, not '" + value + "'");
            options.discOuterMm = sizes[0];
            options.discHoleMm = sizes[1];
        } else
            throw std::invalid_argument("unknown option " + argument);
        // The later of two values would silently win: a script that sets one twice is wrong.
        if (!given.insert(argument).second)
            throw std::invalid_argument(argument + " is given more than once");
    }
    // This runs after the loop so that it sees every disc option, whatever order they were given
    // in.
    checkDiscOptions(options, given);
    return options;
}
