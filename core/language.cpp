// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <mutex>

namespace {

constexpr std::array<Language, 7> kLanguages{{
    {"en", "English", false},
    {"de", "Deutsch", false},
    {"fr", "Français", false},
    {"es", "Español", false},
    {"pt_BR", "Português (Brasil)", false},
    {"zh_CN", "简体中文", false},
    {"ar", "العربية", true},
}};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The one translator of the process; Translate copies the pointer under the lock, so a
// language change never pulls a translator from under a text being made.
std::mutex translatorLock;
std::shared_ptr<const Translator> translator;

std::string ReplaceCount(std::string text, int count)
{
    if (count < 0)
        return text;
    const std::string number = std::to_string(count);
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + number.size()))
        text.replace(at, 2, number);
    return text;
}

} // namespace

std::span<const Language> Languages()
{
    return kLanguages;
}

const Language *MatchLanguage(std::string_view tag)
{
    // "fr_FR.UTF-8@euro" and "pt-BR" alike: language, then an optional script or region.
    std::string text = Lower(tag.substr(0, tag.find_first_of(".@")));
    std::replace(text.begin(), text.end(), '-', '_');
    const std::string language = text.substr(0, text.find('_'));
    const std::string rest = text.size() > language.size() ? text.substr(language.size() + 1) : std::string();
    auto find = [](std::string_view code) -> const Language * {
        for (const Language &each : kLanguages)
            if (each.code == code)
                return &each;
        return nullptr;
    };
    if (language == "pt")
        return find("pt_BR"); // the one Portuguese we ship serves Portugal better than English does
    if (language == "zh") {
        // Traditional script (Taiwan, Hong Kong, Macao) is not shipped: better English than the wrong script
        if (rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo")
            return nullptr;
        return find("zh_CN");
    }
    if (language.empty() || language.size() > 3)
        return nullptr;
    return find(language);
}

void SetTranslator(Translator newTranslator)
{
    std::shared_ptr<const Translator> next;
    if (newTranslator)
        next = std::make_shared<const Translator>(std::move(newTranslator));
    const std::lock_guard lock(translatorLock);
    translator = std::move(next);
}

std::string Translate(const char *context, const char *english, const char *disambiguation, int count)
{
    if (english == nullptr || *english == '\0')
        return {}; // an empty constant's data(), e.g. a name not given
    std::shared_ptr<const Translator> current;
    {
        const std::lock_guard lock(translatorLock);
        current = translator;
    }
    if (!current)
        return ReplaceCount(english, count);
    return (*current)(context, english, disambiguation, count);
}

std::string TranslatePlural(const char *context, const char *one, const char *plural, int count)
{
    std::shared_ptr<const Translator> current;
    {
        const std::lock_guard lock(translatorLock);
        current = translator;
    }
    if (!current)
        return ReplaceCount(count == 1 ? one : plural, count);
    return (*current)(context, plural, nullptr, count);
}

std::string WithArgs(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool placeholder = text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9';
        const auto index = placeholder ? static_cast<std::size_t>(text[at + 1] - '1') : values.size();
        if (index < values.size()) {
            result += *(values.begin() + index);
            ++at;
        } else {
            result += text[at];
        }
    }
    return result;
}
