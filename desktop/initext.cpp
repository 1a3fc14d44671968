// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/initext.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Used both for trimming and for spotting blank lines. Because it contains '\r', a stray carriage
// return inside a line is trimmed too.
constexpr std::string_view Blanks = " \t\r\v\f";
// Blanks after a key's "=" that a rewrite of its value keeps.
constexpr std::string_view SpacingAfterEquals = " \t";
constexpr std::string_view LineBreaks = "\r\n";
constexpr std::string_view CrLf = "\r\n";
constexpr std::string_view Lf = "\n";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view CommentStarts = ";#";
constexpr size_t QuotePairLength = 2;
// Room for the brackets, the "=" and the line ends that an added line brings.
constexpr size_t AddedSyntaxRoom = 16;

// Offsets are into the whole text, byte-order mark included.
struct Line
{
    size_t begin = 0;      // first byte of the line's text
    size_t contentEnd = 0; // end of the text, where the line end begins
    size_t end = 0;        // just after the line end; equals contentEnd on a last line without one
};

enum class LineKind { Blank, Comment, Section, Key, Other };

struct LineInfo
{
    LineKind kind = LineKind::Other;
    std::string_view name;
    // This offset is into the whole text, not the line.
    size_t valueBegin = 0; // key lines: the offset just after the "="
};

// A string made only of blanks gives an empty view.
std::string_view trim(std::string_view s)
{
    const size_t first = s.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = s.find_last_not_of(Blanks);
    return s.substr(first, last - first + 1);
}

// Only ASCII letters fold. Bytes of UTF-8 sequences compare exactly.
char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names compare without regard to ASCII case: "Options" equals "OPTIONS".
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

// The text after a leading byte-order mark, which belongs to no line.
std::string_view withoutByteOrderMark(std::string_view text)
{
    return text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text;
}

class LineReader
{
public:
    // Starts after the byte-order mark: 3 bytes in when one is present, otherwise 0.
    explicit LineReader(std::string_view text)
        : m_text(text), m_pos(text.size() - withoutByteOrderMark(text).size())
    {
    }

    // Yields one line per call and false at the end. A text ending in '\n' yields no empty last
    // line. "a\r\nb" gives {0,1,3} then {3,4,4}.
    bool next(Line &line)
    {
        if (m_pos >= m_text.size())
            return false;
        line.begin = m_pos;
        const size_t lf = m_text.find('\n', m_pos);
        if (lf == std::string_view::npos) {
            line.contentEnd = m_text.size();
            line.end = m_text.size();
        } else {
            // A '\r' is dropped only right before the '\n'. The lf > m_pos guard keeps an empty
            // line from looking before its own start.
            line.contentEnd = (lf > m_pos && m_text[lf - 1] == '\r') ? lf - 1 : lf;
            line.end = lf + 1;
        }
        m_pos = line.end;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos;
};

LineInfo lineOfKind(LineKind kind)
{
    LineInfo info;
    info.kind = kind;
    return info;
}

// Kinds are tested in order: blank, section, comment, key, then other. A '[' line is a section
// even without ']'. ";a=1" is a comment, and "=x" is other because its name is empty.
LineInfo classify(std::string_view text, const Line &line)
{
    const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
    const size_t first = content.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return lineOfKind(LineKind::Blank);
    if (content[first] == '[') {
        const std::string_view inside = content.substr(first + 1);
        // Without ']', find gives npos, and the name runs to the end of the line.
        return {LineKind::Section, trim(inside.substr(0, inside.find(']')))};
    }
    if (CommentStarts.find(content[first]) != std::string_view::npos)
        return lineOfKind(LineKind::Comment);
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return lineOfKind(LineKind::Other);
    const std::string_view name = trim(content.substr(0, equals));
    if (name.empty())
        return lineOfKind(LineKind::Other);
    // valueBegin is the absolute offset just past the first '='. Later '=' signs belong to the
    // value.
    return {LineKind::Key, name, line.begin + equals + 1};
}

struct SectionScan
{
    bool sectionFound = false;
    bool hasKey = false;
    bool keyFound = false;
    Line keyLine;
    size_t valueBegin = 0;
    Line lastContent; // the header, or the section's last line that is neither blank nor a comment
};

// Looks through the first occurrence of the section for the key's first line. An empty key
// asks only whether the section holds any key.
SectionScan scanSection(std::string_view text, std::string_view section, std::string_view key)
{
    SectionScan scan;
    LineReader reader(text);
    Line line;
    bool inside = false;
    while (reader.next(line)) {
        const LineInfo info = classify(text, line);
        if (info.kind == LineKind::Section) {
            // The next header ends the section. Only the first occurrence of a section is
            // searched; later repeats are skipped below.
            if (inside)
                break;
            if (!scan.sectionFound && sameName(info.name, section)) {
                inside = true;
                scan.sectionFound = true;
                scan.lastContent = line;
            }
            continue;
        }
        if (!inside)
            continue;
        if (info.kind == LineKind::Key) {
            scan.hasKey = true;
            // An empty key asks only whether any key exists, so the first key line answers.
            if (key.empty())
                return scan;
            // The first matching key wins; later lines with the same name are never read.
            if (sameName(info.name, key)) {
                scan.keyFound = true;
                scan.keyLine = line;
                scan.valueBegin = info.valueBegin;
                return scan;
            }
        }
        // Other lines count as content too. Blank lines and comments after the last content stay
        // below any key added after it.
        if (info.kind == LineKind::Key || info.kind == LineKind::Other)
            scan.lastContent = line;
    }
    return scan;
}

std::string_view dominantLineEnd(std::string_view text)
{
    size_t crLfCount = 0;
    size_t lfCount = 0;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', lf + 1)) {
        if (lf > 0 && text[lf - 1] == '\r')
            ++crLfCount;
        else
            ++lfCount;
    }
    // A tie, including a text with no line end at all, picks CRLF. Example: two CRLF and one LF
    // pick CRLF.
    return lfCount > crLfCount ? Lf : CrLf;
}

// Both ends must hold the same quote: "'a'" is quoted, "\"a'" is not, and a lone '"' is too short.
bool isQuoted(std::string_view value)
{
    return value.size() >= QuotePairLength && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front();
}

bool isWellFormedName(std::string_view name, std::string_view forbidden)
{
    // A name must be non-empty, have no surrounding blanks, and hold no line break and none of the
    // forbidden characters.
    return !name.empty() && trim(name).size() == name.size() && name.find_first_of(LineBreaks) == std::string_view::npos
        && name.find_first_of(forbidden) == std::string_view::npos;
}

void checkWritable(std::string_view section, std::string_view key, std::string_view value)
{
    if (!isWellFormedName(section, "]"))
        throw std::invalid_argument("Unusable settings section name: " + std::string(section));
    // A key starting with '[', ';' or '#' would read back as a section header or a comment.
    if (!isWellFormedName(key, "=") || key.front() == '[' || CommentStarts.find(key.front()) != std::string_view::npos)
        throw std::invalid_argument("Unusable settings key name: " + std::string(key));
    if (value.find_first_of(LineBreaks) != std::string_view::npos)
        throw std::invalid_argument("A settings value cannot hold a line break");
    // Reading trims blanks and strips one pair of quotes: such a value would come back changed.
    if (trim(value).size() != value.size() || isQuoted(value))
        throw std::invalid_argument("A settings value cannot begin or end with a blank or be quoted");
}

} // namespace

std::optional<std::string> ReadIniValue(std::string_view text, std::string_view section, std::string_view key)
{
    // An empty key would make scanSection match any key, so it reads as missing.
    if (key.empty())
        return std::nullopt;
    const SectionScan scan = scanSection(text, section, key);
    if (!scan.keyFound)
        return std::nullopt;
    // "k =  v  " gives "v". One pair of matching quotes is then removed: "\"a b\"" gives "a b".
    std::string_view value = trim(text.substr(scan.valueBegin, scan.keyLine.contentEnd - scan.valueBegin));
    if (isQuoted(value))
        value = value.substr(1, value.size() - QuotePairLength);
    return std::string(value);
}

bool IniSectionHasKey(std::string_view text, std::string_view section)
{
    return scanSection(text, section, {}).hasKey;
}

std::string WriteIniValue(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value)
{
    // Throws before any output is built, so the caller's text is never half changed.
    checkWritable(section, key, value);
    const SectionScan scan = scanSection(text, section, key);
    std::string result;

    if (scan.keyFound) {
        const std::string_view afterEquals =
            text.substr(scan.valueBegin, scan.keyLine.contentEnd - scan.valueBegin);
        // The blanks after '=' are kept, and everything up to the line end is replaced: "k = old"
        // becomes "k = new". With only blanks after '=', find gives npos and min gives the end.
        const size_t spacing = std::min(afterEquals.find_first_not_of(SpacingAfterEquals), afterEquals.size());
        const size_t valueStart = scan.valueBegin + spacing;
        result.reserve(text.size() + value.size());
        result.append(text.substr(0, valueStart));
        result.append(value);
        // The rest, from the old line end on, is copied unchanged, so the line's own ending is
        // kept.
        result.append(text.substr(scan.keyLine.contentEnd));
        return result;
    }

    // Added lines use the file's prevailing line end.
    const std::string_view lineEnd = dominantLineEnd(text);
    std::string keyLine;
    keyLine.append(key).append("=").append(value);
    result.reserve(text.size() + section.size() + keyLine.size() + AddedSyntaxRoom);

    if (scan.sectionFound) {
        const Line &after = scan.lastContent;
        result.append(text.substr(0, after.end));
        // A last content line without a line end is the file's final line. The break goes before
        // the new key, and the file again ends without one: "[s]\na=1" with b=2 gives
        // "[s]\na=1\nb=2".
        if (after.end == after.contentEnd)
            result.append(lineEnd).append(keyLine);
        else
            result.append(keyLine).append(lineEnd);
        result.append(text.substr(after.end));
        return result;
    }

    result.append(text);
    const std::string_view body = withoutByteOrderMark(text);
    // A missing section is appended at the end, after a line end if the last line lacks one. A
    // text holding only a byte-order mark counts as empty, so no break is added.
    if (!body.empty() && !body.ends_with('\n'))
        result.append(lineEnd);
    result.append("[").append(section).append("]").append(lineEnd);
    result.append(keyLine).append(lineEnd);
    return result;
}
