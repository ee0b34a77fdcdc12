/*
 * Settles which language the process shows and puts it into effect. The choosing functions pass
 * names through languageFromName and change nothing; applyUiLanguage alone writes the shared value
 * that uiLanguage() reads, then sets the default locale and installs a translator. Call it after
 * the application object exists, or no translation is loaded.
 */
#include "shell/ui_language.h"

#include "shell/settings_file.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

UiLanguage currentLanguage = UiLanguage::Chinese;

} // namespace

std::optional<UiLanguage> languageFromName(const QString &name)
{
    // The match is exact and case-sensitive: "zh" or "EN" names nothing, and chooseLanguage then
    // goes on to its next source.
    if (name == QLatin1String("zh_CN"))
        return UiLanguage::Chinese;
    if (name == QLatin1String("en"))
        return UiLanguage::English;
    return std::nullopt;
}

QString languageName(UiLanguage language)
{
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("zh_CN");
}

UiLanguage systemLanguage(const QLocale &system)
{
    // Traditional Chinese systems read the written texts better than English.
    return system.language() == QLocale::Chinese ? UiLanguage::Chinese : UiLanguage::English;
}

UiLanguage chooseLanguage(const QString &commandLine, const QString &saved, const QLocale &system)
{
    if (const auto chosen = languageFromName(commandLine))
        return *chosen;
    if (const auto chosen = languageFromName(saved))
        return *chosen;
    return systemLanguage(system);
}

UiLanguage languageForStart(const QString &commandLine, const QString &settingsPath)
{
    const QString saved = SettingsFile(settingsPath).readString(kLanguageSection, kLanguageKey, QString());
    return chooseLanguage(commandLine, saved, QLocale::system());
}

UiLanguage uiLanguage()
{
    return currentLanguage;
}

bool applyUiLanguage(UiLanguage language)
{
    // Set before any loading, so it holds even when this returns false.
    currentLanguage = language;
    // Dates, numbers and Qt's dialogs follow the shown language, not the
    // system's, so an English Podium on a Chinese system is English alone.
    QLocale::setDefault(language == UiLanguage::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                        : QLocale(QLocale::Chinese, QLocale::China));
    auto *app = QCoreApplication::instance();
    // Without an application there is nothing to own a translator, so only the language and locale
    // are set, which counts as success.
    if (!app)
        return true;
    // installTranslator takes no ownership; the application as parent keeps the translator alive.
    auto *translator = new QTranslator(app);
    bool loaded = false;
    if (language == UiLanguage::English) {
        loaded = translator->load(QStringLiteral(":/translations/podium_en.qm"));
    } else {
        // Qt's own texts are written in English.
        loaded = translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    return loaded;
}
