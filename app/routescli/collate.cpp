// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/routescli/collate.h"

#include "core/language.h"
#include "desktop/classfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include <charconv>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>

namespace {

// The name under which codes read from "-" are recorded in the results.
constexpr std::string_view StandardInputName = "standard input";

// The whole text must be a number above zero. from_chars ignores the regional settings, so "1.5"
// reads everywhere, while "0", "1.5s", "" and "nan" are refused.
bool ParseSeconds(const std::string &text, double &seconds)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() && seconds > 0;
}

// The whole text must be a positive whole number; "0", "-3" and "4x" are refused.
bool ParseCount(const std::string &text, unsigned &count)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count > 0;
}

// The game's compiled catalogue flitta_<code>.qm: in $FLITTA_TRANSLATIONS when set, else in
// the translations folder beside the program, where the game finds it too.
bool LoadCatalogue(QTranslator &catalogue, std::string_view code)
{
    const QString name = QStringLiteral("flitta_") + QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
    // An empty variable counts as unset.
    const QByteArray folder = qgetenv("FLITTA_TRANSLATIONS");
    const QString where = !folder.isEmpty() ? QString::fromLocal8Bit(folder)
                                            : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
    // QTranslator adds the .qm suffix when it looks for the name in the folder.
    return catalogue.load(name, where);
}

// The core's texts in the catalogue's language while the table is made, English again after.
class CatalogueInUse
{
public:
    // The lambda keeps a reference to the catalogue, so the catalogue must outlive this object.
    // RunCollate declares the catalogue before the optional holding this object, so the catalogue
    // is destroyed after it.
    explicit CatalogueInUse(const QTranslator &catalogue)
    {
        SetTranslator([&catalogue](const char *context, const char *english, const char *disambiguation, int count) {
            const QString found = catalogue.translate(context, english, disambiguation, count);
            // A negative count marks a text without plural forms. A missing plural text falls back
            // to the English one with %n filled in: "%n runs" with count 3 becomes "3 runs".
            if (found.isEmpty() && count >= 0)
                return QString::fromUtf8(english).replace(QStringLiteral("%n"), QString::number(count)).toStdString();
            if (found.isEmpty())
                return std::string(english);
            return found.toStdString();
        });
    }
    // Clearing the translator puts the core's texts back into English.
    ~CatalogueInUse() { SetTranslator({}); }
    // Copying is refused because a copy's destructor would clear the translator while the original
    // is still in use.
    CatalogueInUse(const CatalogueInUse &) = delete;
    CatalogueInUse &operator=(const CatalogueInUse &) = delete;
};

} // namespace

int RunCollate(const std::vector<std::string> &arguments, const std::string &decimalSeparator, std::istream &in,
               std::ostream &out, std::ostream &err)
{
    SolveFieldsOptions options;
    std::vector<std::string> inputs;
    std::string language;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // An option takes the next argument only when one exists and parses. Otherwise it falls
        // through to the unknown-option branch, so "--threads 0" or a trailing "--lang" ends with
        // status 2.
        if (argument == "--time-limit" && hasValue && ParseSeconds(arguments[i + 1], options.solve.timeLimitSeconds)) {
            ++i;
        } else if (argument == "--threads" && hasValue && ParseCount(arguments[i + 1], options.threads)) {
            ++i;
        } else if (argument == "--lang" && hasValue) {
            language = arguments[++i];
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
    // With no --lang, chosen stays null: English texts and the separator the caller passed in.
    const Language *chosen = language.empty() ? nullptr : MatchLanguage(language);
    if (!language.empty() && !chosen) {
        err << "flitta-routes collate: no such language: " << language << "\n" << CollateUsage;
        return 2;
    }
    QTranslator catalogue;
    std::optional<CatalogueInUse> inUse;
    std::string separator = decimalSeparator;
    if (chosen) {
        const std::string_view code = chosen->code;
        // English is the text the core already has, so only other languages need a catalogue found
        // and installed.
        if (code != "en" && !LoadCatalogue(catalogue, code)) {
            err << "flitta-routes collate: no catalogue for " << code << " (flitta_" << code << ".qm)\n";
            return 2;
        }
        if (code != "en")
            inUse.emplace(catalogue);
        // The language's own decimal separator, as the game shows that language.
        separator = QLocale(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))).decimalPoint().toStdString();
    }

    ClassResults results;
    bool stdinRead = false;
    // Inputs are added in the order they were given, and all of them are gathered before anything
    // is solved.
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
    // The fields are solved once, after every input is in, and then the table is printed.
    SolveFields(results, options);
    out << ClassTableText(results, separator);
    return 0;
}
