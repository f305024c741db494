// libFuzzer target: the options of render and print on any arguments (NUL bytes split the input
// into arguments; the first byte chooses the command). Options are accepted only within their
// bounds, or refused with std::invalid_argument; a number accepted is plain decimal text.
#include "RenderOptions.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool decimalText(const std::string &text)
{
    std::size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digit = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

bool within(const std::optional<double> &value, double low, double high)
{
    return !value || (std::isfinite(*value) && *value >= low && *value <= high);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool forPrinting = (data[0] & 1) != 0;
    std::vector<std::string> arguments;
    std::string current;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    arguments.push_back(current);

    RenderOptions options;
    try {
        options = parseRenderOptions(arguments, forPrinting);
    } catch (const std::invalid_argument &) {
        return 0;
    }
    if (!within(options.offsetXMm, -50, 50) || !within(options.offsetYMm, -50, 50)
        || !within(options.scaleX, 0.5, 1.5) || !within(options.scaleY, 0.5, 1.5))
        std::abort();
    if ((options.dpi && (*options.dpi < 10 || *options.dpi > 1200))
        || (options.copies && (*options.copies < 1 || *options.copies > 999)))
        std::abort();
    if (forPrinting ? (options.dpi || options.correctionPrinter)
                    : (options.printer || options.copies))
        std::abort();
    // Every number given was decimal text, and each option came once.
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0)
            continue;
        for (const std::string &before : seen) {
            if (before == argument)
                std::abort();
        }
        seen.push_back(argument);
        const std::string &value = arguments[++i];
        const bool number = argument != "--paper" && argument != "--printer"
            && argument != "--printer-correction";
        if (number && !decimalText(value))
            std::abort();
    }
    return 0;
}
