#pragma once

#include <QLocale>
#include <QString>

#include <optional>

class QCoreApplication;

// The language of every text a teacher sees. The texts are written in
// Chinese; English comes from the program's translation. Names of files,
// settings keys and values are the same in both.
enum class UiLanguage { Chinese, English };

// "zh_CN" or "en", as the command line and the settings file write them;
// nothing for any other text.
std::optional<UiLanguage> languageFromName(const QString &name);
QString languageName(UiLanguage language);

// A Chinese system gets the written texts, any other English.
UiLanguage systemLanguage(const QLocale &system);

// The command line's choice wins, then the one saved in the settings, then
// the system's. A choice that names no known language counts as none.
UiLanguage chooseLanguage(const QString &commandLine, const QString &saved, const QLocale &system);

// The settings key that keeps the teacher's choice (older files lack it).
inline const QString kLanguageSection = QStringLiteral("yuyan");
inline const QString kLanguageKey = QStringLiteral("mr");

// The same choice with the saved one read from the settings file at
// `settingsPath`, for this system.
UiLanguage languageForStart(const QString &commandLine, const QString &settingsPath);

// The language this process shows, set once at start; Chinese until then.
UiLanguage uiLanguage();
// Sets it and installs the translations it needs: Podium's own English, or
// Qt's Chinese for the toolkit's dialogs and buttons. The translators stay
// installed until the application ends. False when a translation that
// should be there could not be loaded.
bool applyUiLanguage(UiLanguage language);
