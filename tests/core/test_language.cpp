// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <gtest/gtest.h>

TEST(Language, TagsFindTheShippedLanguageOrNothing)
{
    const struct {
        const char *tag;
        const char *code; // nullptr: none fits
    } cases[] = {
        {"de", "de"}, {"de-AT", "de"}, {"fr_FR.UTF-8", "fr"}, {"FR-ca", "fr"}, {"es-419", "es"},
        {"pt-BR", "pt_BR"}, {"pt_PT", "pt_BR"}, {"pt", "pt_BR"}, {"zh-CN", "zh_CN"}, {"zh-Hans-SG", "zh_CN"},
        {"zh", "zh_CN"}, {"zh-TW", nullptr}, {"zh-Hant", nullptr}, {"ar-EG", "ar"}, {"en-GB", "en"},
        {"C", nullptr}, {"", nullptr}, {"klingon", nullptr}, {"xx", nullptr}, {"de@euro", "de"},
    };
    for (const auto &each : cases) {
        const Language *found = MatchLanguage(each.tag);
        if (each.code) {
            ASSERT_NE(found, nullptr) << each.tag;
        }
        EXPECT_EQ(found ? found->code : std::string_view("none"), each.code ? std::string_view(each.code) : "none") << each.tag;
    }
    EXPECT_EQ(Languages().front().code, "en");
    EXPECT_TRUE(MatchLanguage("ar")->rightToLeft);
}

TEST(Language, WithoutTranslatorTextsStayEnglishAndCountsFillIn)
{
    SetTranslator({});
    EXPECT_EQ(Translate("Log", "Total reward: "), "Total reward: ");
    EXPECT_EQ(Translate("Log", "%n visits, %n left", nullptr, 3), "3 visits, 3 left");
    SetTranslator([](const char *, const char *english, const char *, int) { return std::string("<") + english + ">"; });
    EXPECT_EQ(Translate("Log", "x"), "<x>");
    SetTranslator({});
    EXPECT_EQ(Translate("Log", "x"), "x");
}
