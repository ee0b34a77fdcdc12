// Which language Podium shows: the command line's choice, then the one
// saved in the settings, then the system's.
#include "shell/ui_language.h"

#include <gtest/gtest.h>

TEST(UiLanguage, CommandLineThenSettingsThenSystem)
{
    using L = UiLanguage;
    const struct {
        const char *commandLine;
        const char *saved;
        const char *system;
        L expected;
    } cases[] = {
        // The system alone: Chinese, Simplified or Traditional, stays
        // Chinese; anything else is English.
        {"", "", "zh_CN", L::Chinese},
        {"", "", "zh_TW", L::Chinese},
        {"", "", "en_US", L::English},
        {"", "", "de_DE", L::English},
        {"", "", "C", L::English},
        // A saved choice beats the system, the command line beats both.
        {"", "en", "zh_CN", L::English},
        {"", "zh_CN", "fr_FR", L::Chinese},
        {"en", "zh_CN", "zh_CN", L::English},
        {"zh_CN", "en", "en_US", L::Chinese},
        // Anything else written there counts as no choice.
        {"", "EN", "zh_CN", L::Chinese},
        {"", "english", "zh_CN", L::Chinese},
        {"", "zh", "en_US", L::English},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(chooseLanguage(QString::fromLatin1(c.commandLine), QString::fromLatin1(c.saved),
                                 QLocale(QString::fromLatin1(c.system))),
                  c.expected)
            << c.commandLine << " / " << c.saved << " / " << c.system;
    }
}

TEST(UiLanguage, NamesAreTheSettingsFileSpellings)
{
    for (const UiLanguage language : {UiLanguage::Chinese, UiLanguage::English})
        EXPECT_EQ(languageFromName(languageName(language)), language);
    EXPECT_EQ(languageName(UiLanguage::Chinese), QStringLiteral("zh_CN"));
    EXPECT_EQ(languageName(UiLanguage::English), QStringLiteral("en"));
    EXPECT_FALSE(languageFromName(QString()));
    EXPECT_FALSE(languageFromName(QStringLiteral("zh_CN ")));
}
