#include "RenderOptions.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace {

// A bound as a person writes it: "1", "0.5", "-50".
std::string numberText(double value)
{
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
    if (!digit)
        return std::nullopt;
    double value = 0;
    const char *first = text.data() + start;
    const char *last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return text[0] == '-' ? -value : value;
}

double parseNumber(const std::string &option, const std::string &text, double low, double high)
{
    const std::optional<double> value = decimalNumber(text);
    if (!value || *value < low || *value > high) {
        throw std::invalid_argument(option + " takes a number from " + numberText(low) + " to "
                                    + numberText(high) + ", not '" + text + "'");
    }
    return *value;
}

int parseWhole(const std::string &option, const std::string &text, int low, int high)
{
    const double value = parseNumber(option, text, low, high);
    if (value != std::floor(value))
        throw std::invalid_argument(option + " takes a whole number, not '" + text + "'");
    return static_cast<int>(value);
}

} // namespace

RenderOptions parseRenderOptions(const std::vector<std::string> &arguments, bool forPrinting)
{
    RenderOptions options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            options.positional.push_back(argument);
            continue;
        }
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(argument + " needs a value");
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
            options.paper = paperFromKeyword(QString::fromStdString(value));
            if (!options.paper)
                throw std::invalid_argument("--paper takes a4 or letter, not '" + value + "'");
        } else if (argument == "--dpi" && !forPrinting)
            options.dpi = parseWhole(argument, value, 10, 1200);
        else if (argument == "--printer" && forPrinting)
            options.printer = value;
        else if (argument == "--copies" && forPrinting)
            options.copies = parseWhole(argument, value, 1, 999);
        else
            throw std::invalid_argument("unknown option " + argument);
        // The later of two values would silently win: a script that sets one twice is wrong.
        if (!given.insert(argument).second)
            throw std::invalid_argument(argument + " is given more than once");
    }
    return options;
}
