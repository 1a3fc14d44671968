// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/fuzz/inieditcheck.h"

#include "desktop/initext.h"
#include "tools/fuzz/printable.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

constexpr char FieldSeparator = '|';
constexpr std::string_view DefaultSection = "Main";
constexpr std::string_view DefaultValue = "1";
// These are the bytes that asReaderSeesIt trims. CR is among them, which is why isValueReplaced
// stops before the line end.
constexpr std::string_view Blanks = " \t\r\v\f";
constexpr std::string_view CrLf = "\r\n";
constexpr std::string_view Lf = "\n";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// A quoted value needs at least its two quote characters, so a lone quote stays as it is.
constexpr size_t QuotePairLength = 2;
// Keys whose values must not move when another key is written.
constexpr std::string_view ProbeKeys[] = {"Version", "PlayOpeningSound", "DataOptionsDisabled"};

using Failure = std::optional<std::string>;

// The text cut after every LF; each piece keeps its line end, the last may have none.
std::vector<std::string_view> rawLines(std::string_view text)
{
    // Empty text gives no lines. For example, "a\nb" gives "a\n" and "b".
    std::vector<std::string_view> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t lf = text.find('\n', begin);
        const size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

// CR LF is tested first, since a CR LF line also ends with LF.
std::string_view lineEndOf(std::string_view line)
{
    if (line.ends_with(CrLf))
        return CrLf;
    if (line.ends_with(Lf))
        return Lf;
    return {};
}

// CR LF unless more lines end in a bare LF.
std::string_view expectedLineEnd(std::string_view text)
{
    // Ties go to CR LF, and that includes text with no line ends at all.
    size_t crLf = 0;
    size_t lf = 0;
    for (const std::string_view line : rawLines(text)) {
        if (line.ends_with(CrLf))
            ++crLf;
        else if (line.ends_with(Lf))
            ++lf;
    }
    return lf > crLf ? Lf : CrLf;
}

// Only ASCII letters change; bytes from 0x80 up are kept. This lets checkReads look names up under
// other letter cases.
std::string flipCase(std::string_view name)
{
    std::string flipped(name);
    for (char &c : flipped) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return flipped;
}

std::string lowerCase(std::string_view name)
{
    std::string lower(name);
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool sameName(std::string_view a, std::string_view b)
{
    return lowerCase(a) == lowerCase(b);
}

// Example: "  'x' " becomes x. Only one matching pair of quotes is stripped, so "'x\"" keeps both
// quotes, and an all-blank value becomes empty.
std::string asReaderSeesIt(std::string_view value)
{
    const size_t first = value.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    value = value.substr(first, value.find_last_not_of(Blanks) - first + 1);
    if (value.size() >= QuotePairLength && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - QuotePairLength);
    return std::string(value);
}

// This keeps an absent key apart from a key that reads as empty.
std::string shown(const std::optional<std::string> &value)
{
    return value ? "\"" + Printable(*value) + "\"" : std::string("(absent)");
}

// The key's old line with only its value replaced: kept are the name, the "=", and none,
// some or all of the blanks after it, and the line end.
bool isValueReplaced(std::string_view oldLine, std::string_view newLine, std::string_view value)
{
    const std::string_view end = lineEndOf(oldLine);
    const size_t equals = oldLine.find('=');
    if (equals == std::string_view::npos || !newLine.ends_with(end))
        return false;
    const size_t contentEnd = oldLine.size() - end.size();
    size_t kept = equals + 1;
    while (true) {
        std::string expected(oldLine.substr(0, kept));
        expected.append(value).append(end);
        if (newLine == expected)
            return true;
        if (kept >= contentEnd || Blanks.find(oldLine[kept]) == std::string_view::npos)
            return false;
        ++kept;
    }
}

// The lines both texts share at the start and at the end are set aside. What lies between is the
// removed and the added lines, and these must fit one of the allowed shapes.
Failure checkLines(const IniEditCase &edit, std::string_view result)
{
    // A byte-order mark belongs to no line: it stays in front of whatever the first line becomes.
    std::string_view oldText = edit.text;
    if (oldText.starts_with(ByteOrderMark)) {
        if (!result.starts_with(ByteOrderMark))
            return std::string("the byte-order mark was lost");
        oldText.remove_prefix(ByteOrderMark.size());
        result.remove_prefix(ByteOrderMark.size());
    }
    const std::vector<std::string_view> before = rawLines(oldText);
    const std::vector<std::string_view> after = rawLines(result);
    size_t same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same])
        ++same;
    size_t sameAtEnd = 0;
    // Limiting the suffix to what the prefix left over stops one line from being counted as both
    // prefix and suffix. Since same never exceeds the smaller count, this cannot go below zero.
    const size_t room = std::min(before.size(), after.size()) - same;
    while (sameAtEnd < room && before[before.size() - 1 - sameAtEnd] == after[after.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    const std::vector<std::string_view> removed(before.begin() + static_cast<ptrdiff_t>(same),
                                                before.end() - static_cast<ptrdiff_t>(sameAtEnd));
    const std::vector<std::string_view> added(after.begin() + static_cast<ptrdiff_t>(same),
                                              after.end() - static_cast<ptrdiff_t>(sameAtEnd));
    // The line is counted from 1 at the first line that differs, after any byte-order mark.
    const std::string where = " at line " + std::to_string(same + 1);

    if (removed.size() > 1)
        return "more than one old line changed" + where;
    if (removed.empty() && added.empty())
        return std::nullopt; // the key already held the value
    if (removed.size() == 1 && added.size() == 1 && isValueReplaced(removed[0], added[0], edit.value))
        return std::nullopt;

    // Otherwise lines were added: after a last line that gains a line end for them, or
    // between two old lines.
    const std::string_view lineEnd = expectedLineEnd(edit.text);
    std::vector<std::string_view> fresh = added;
    // No shared lines at the end means the new lines are the last of the text.
    const bool atEnd = sameAtEnd == 0;
    // The only old line that may be removed is a last line without a line end, and it must come
    // back as the same line with the expected line end. Example: writing B=2 into "[Main]\nA=1"
    // removes "A=1" and adds "A=1\n" and "B=2".
    if (removed.size() == 1) {
        if (!lineEndOf(removed[0]).empty() || sameAtEnd != 0)
            return "an old line changed that is not the key's" + where;
        if (added.empty() || added[0] != std::string(removed[0]).append(lineEnd))
            return "the old last line was changed, not just ended" + where;
        fresh.erase(fresh.begin());
    }
    // An added last line stays without a line end when the old text ended without one.
    const bool lastUnended = removed.size() == 1;
    const std::string header = "[" + edit.section + "]" + std::string(lineEnd);
    std::string keyLine = edit.key + "=" + edit.value;
    // The key line carries the line end unless it is the sole line added after an old last line
    // that had none. In the example above, the added "B=2" correctly has no line end.
    if (!lastUnended || fresh.size() == 2)
        keyLine.append(lineEnd);
    if (fresh.size() == 1 && fresh[0] == keyLine)
        return std::nullopt;
    // A new section with its key must come at the very end, after every old line.
    if (fresh.size() == 2 && fresh[0] == header && fresh[1] == keyLine) {
        if (!atEnd)
            return "a new section was put before old lines" + where;
        return std::nullopt;
    }
    return "unexpected new lines" + where + ": " + std::to_string(fresh.size()) + " line(s), first \""
        + Printable(fresh.empty() ? std::string_view() : fresh[0]) + "\"";
}

// Checks run in order: the key as written, the key under flipped letter cases, then the section,
// then the probe keys.
Failure checkReads(const IniEditCase &edit, std::string_view result, ReadBack readBack)
{
    // In AsReaderSeesIt mode, the value written with blanks and one quote pair is expected to read
    // back trimmed.
    const std::string expected = readBack == ReadBack::Exact ? edit.value : asReaderSeesIt(edit.value);
    const std::optional<std::string> value = ReadIniValue(result, edit.section, edit.key);
    if (value != expected)
        return "the key reads back as " + shown(value) + ", not as written \"" + Printable(expected) + "\"";
    const std::optional<std::string> flipped = ReadIniValue(result, flipCase(edit.section), flipCase(edit.key));
    if (flipped != expected)
        return "under other letter cases the key reads " + shown(flipped);
    if (!IniSectionHasKey(result, edit.section))
        return std::string("the section holds no key after the write");

    const std::string_view sections[] = {edit.section, DefaultSection};
    for (const std::string_view section : sections) {
        for (const std::string_view probe : ProbeKeys) {
            // The key being written is expected to change, so it is not probed.
            if (sameName(section, edit.section) && sameName(probe, edit.key))
                continue;
            // Probe keys are compared in both the edited section and Main, so a write into one
            // section must not disturb keys of another.
            const std::optional<std::string> old = ReadIniValue(edit.text, section, probe);
            const std::optional<std::string> now = ReadIniValue(result, section, probe);
            if (old != now)
                return "[" + Printable(section) + "] " + std::string(probe) + " was " + shown(old) + " and is now "
                    + shown(now);
        }
    }
    return std::nullopt;
}

// The whole case is added to the failure, escaped by Printable so it stays on one line.
Failure describe(const IniEditCase &edit, const std::string &broken)
{
    return broken + "; writing [" + Printable(edit.section) + "] \"" + Printable(edit.key) + "\" = \""
        + Printable(edit.value) + "\" into \"" + Printable(edit.text) + "\"";
}

} // namespace

// With no LF the whole input is the head and the text is empty. For example, "Opts|Size|3\nbody"
// gives section Opts, key Size, value 3 and text "body". Any '|' after the second one stays in the
// value, and empty names are kept.
IniEditCase SplitIniEditInput(std::string_view input)
{
    IniEditCase edit;
    const size_t lf = input.find('\n');
    std::string_view head = input.substr(0, lf);
    if (lf != std::string_view::npos)
        edit.text = std::string(input.substr(lf + 1));
    if (head.ends_with('\r'))
        head.remove_suffix(1);

    const size_t first = head.find(FieldSeparator);
    const size_t second = first == std::string_view::npos ? first : head.find(FieldSeparator, first + 1);
    if (first == std::string_view::npos) {
        edit.section = DefaultSection;
        edit.key = head;
        edit.value = DefaultValue;
    } else if (second == std::string_view::npos) {
        edit.section = DefaultSection;
        edit.key = head.substr(0, first);
        edit.value = head.substr(first + 1);
    } else {
        edit.section = head.substr(0, first);
        edit.key = head.substr(first + 1, second - first - 1);
        edit.value = head.substr(second + 1);
    }
    return edit;
}

std::optional<std::string> CheckIniEdit(std::string_view input, ReadBack readBack)
{
    const IniEditCase edit = SplitIniEditInput(input);
    std::string result;
    try {
        // The results are discarded; only whether reading throws is checked here, before any
        // write.
        ReadIniValue(edit.text, edit.section, edit.key);
        IniSectionHasKey(edit.text, edit.section);
    } catch (const std::exception &error) {
        return describe(edit, std::string("reading threw: ") + error.what());
    }
    try {
        result = WriteIniValue(edit.text, edit.section, edit.key, edit.value);
    } catch (const std::invalid_argument &) {
        return std::nullopt; // a name or value that cannot be written: refused, nothing else to hold
    } catch (const std::exception &error) {
        return describe(edit, std::string("writing threw: ") + error.what());
    }

    // The read checks run before the line checks, so a value that reads back wrong is reported
    // even when the line shape is also wrong.
    if (Failure broken = checkReads(edit, result, readBack))
        return describe(edit, *broken);
    if (Failure broken = checkLines(edit, result))
        return describe(edit, *broken);
    // A value that does not read back as written has no stable place to start on rewriting.
    const bool readsBackExactly = asReaderSeesIt(edit.value) == edit.value;
    if (readsBackExactly && WriteIniValue(result, edit.section, edit.key, edit.value) != result)
        return describe(edit, "writing the same value again changed the text");
    return std::nullopt;
}
