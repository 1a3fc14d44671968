// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/routescli/describe.h"

#include "app/routescli/routetable.h"
#include "core/fieldcode.h"

#include <ostream>

// Only a single argument is accepted. "--help" or "-h" alone prints the usage to out with status
// 0; any other count of arguments prints it to err with RefusedStatus.
int RunDescribe(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)
{
    if (arguments.size() != 1 || arguments[0] == "--help" || arguments[0] == "-h") {
        const bool help = arguments.size() == 1;
        (help ? out : err) << DescribeUsage;
        return help ? 0 : RefusedStatus;
    }
    const FieldCodeReading reading = DecodeFieldCode(arguments[0]);
    if (reading.error != CodeError::Ok) {
        err << "flitta-routes: " << reading.message << '\n';
        return RefusedStatus;
    }
    const FieldId field = reading.field();
    const std::string name = ExperimentName(field.rules);
    // The code line is encoded again from the decoded field, not echoed from the argument.
    out << "Field code: " << EncodeFieldCode(field) << '\n'
        << "Seed: " << field.seed << '\n'
        << "Experiment: " << (name.empty() ? std::string("standard rules") : name) << '\n';
    for (const SettingText &setting : ExperimentSettings(field.rules))
        out << setting.label << ": " << setting.value << '\n';
    return 0;
}
