// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/routescli/collate.h"

#include "desktop/classfiles.h"

#include <charconv>
#include <istream>
#include <iterator>
#include <ostream>

namespace {

constexpr std::string_view StandardInputName = "standard input";

bool ParseSeconds(const std::string &text, double &seconds)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() && seconds > 0;
}

bool ParseCount(const std::string &text, unsigned &count)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count > 0;
}

} // namespace

int RunCollate(const std::vector<std::string> &arguments, const std::string &decimalSeparator, std::istream &in,
               std::ostream &out, std::ostream &err)
{
    SolveFieldsOptions options;
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--time-limit" && hasValue && ParseSeconds(arguments[i + 1], options.solve.timeLimitSeconds)) {
            ++i;
        } else if (argument == "--threads" && hasValue && ParseCount(arguments[i + 1], options.threads)) {
            ++i;
        } else if (argument.size() > 1 && argument.front() == '-' && argument != "-") {
            err << "flitta-routes collate: unknown option or bad value: " << argument << "\n" << CollateUsage;
            return 2;
        } else {
            inputs.push_back(argument);
        }
    }
    if (inputs.empty()) {
        err << CollateUsage;
        return 2;
    }

    ClassResults results;
    bool stdinRead = false;
    for (const std::string &input : inputs) {
        if (input == "-") {
            // Standard input holds one stream: a second "-" finds it used up.
            if (!stdinRead) {
                const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                AddResultCodes(results, StandardInputName, text);
                stdinRead = true;
            }
            continue;
        }
        AddRunPath(results, input);
    }
    SolveFields(results, options);
    out << ClassTableText(results, decimalSeparator);
    return 0;
}
