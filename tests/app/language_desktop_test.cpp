// Podium in Chinese and in English on a real desktop: the language follows
// the system unless the command line or the settings choose one, every
// window opens in both, and no text of a label, button, check box, group
// title or list box is cut short in either (Podium's trace names each text
// that does not fit its control once the window is shown).
#include "desktop_session.h"
#include "palette_map.h"
#include "settings_dialog_map.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

struct LanguageCase {
    const char *name;
    const char *system;    // the system's language
    QStringList arguments; // Podium's command line
    QByteArray settings;   // jbset.ini; empty: the data folder's own
    bool english;
};

// Test listings name a case, not its bytes.
void PrintTo(const LanguageCase &c, std::ostream *os)
{
    *os << c.name;
}

QString titleOf(const QString &role)
{
    const QString id = visibleWindowIds(role).value(0);
    return id.isEmpty() ? QString() : run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).trimmed();
}

// Waits until the window's texts were laid out and returns the ones Podium
// found cut short.
QStringList cutTextsOf(PodiumRun &podium, const QString &role)
{
    const QString shown = QStringLiteral("texts shown: %1").arg(role);
    if (!waitUntil([&] { return podium.said().contains(shown); }))
        return {QStringLiteral("%1 never showed its texts").arg(role)};
    QStringList cut;
    const QString mark = QStringLiteral("text cut: %1 ").arg(role);
    for (const QString &line : podium.said().split(u'\n')) {
        if (const qsizetype at = line.indexOf(mark); at >= 0)
            cut << line.mid(at + mark.size());
    }
    return cut;
}

class LanguageOnDesktop : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override
    {
        // The trace carries the texts that are cut short.
        qputenv("PODIUM_TRACE", "1");
        podium_.setSystemLanguage(QString::fromLatin1(GetParam().system));
        podium_.setArguments(GetParam().arguments);
        if (!GetParam().settings.isEmpty())
            podium_.writeDataFile(QStringLiteral("jbset.ini"), GetParam().settings);
        ASSERT_TRUE(podium_.start());
        qunsetenv("PODIUM_TRACE");
    }

    QString shotName(const char *window) const
    {
        return QStringLiteral("language-%1-%2").arg(QLatin1String(GetParam().name), QLatin1String(window));
    }

    // Opens a window from the toolbar and checks its texts.
    void open(const QPoint &button, const QString &role, const char *shot)
    {
        clickToolbarButton(button);
        ASSERT_TRUE(waitUntil([&] { return isVisible(role); })) << qPrintable(role);
        const QStringList cut = cutTextsOf(podium_, role);
        saveScreenshot(shotName(shot));
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(role) << " cuts: " << qPrintable(cut.join(QStringLiteral("; ")));
    }

    void closeWithEscape(const QString &role)
    {
        ASSERT_TRUE(waitUntil([&] { return hasFocus(role); })) << qPrintable(role);
        key(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([&] { return !isVisible(role); })) << qPrintable(role);
    }

    PodiumRun podium_;
};

// The language a start chooses: the system's, or the command line's or the
// settings' over it.
class LanguageChoiceOnDesktop : public LanguageOnDesktop {};
// Every window in each language.
class LanguageTextsOnDesktop : public LanguageOnDesktop {};

TEST_P(LanguageChoiceOnDesktop, TitlesSpeakTheChosenLanguage)
{
    const bool english = GetParam().english;
    EXPECT_EQ(titleOf(windowRole::kToolbar),
              english ? QStringLiteral("Podium toolbar") : QStringLiteral("Podium 工具栏"));
    clickToolbarButton(toolbar::kSettings);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kSettingsDialog); }));
    EXPECT_EQ(titleOf(windowRole::kSettingsDialog), english ? QStringLiteral("Settings") : QStringLiteral("设置"));
    saveScreenshot(shotName("settings"));
}

TEST_P(LanguageTextsOnDesktop, EveryWindowOpensWithNoTextCutShort)
{
    open(toolbar::kSettings, windowRole::kSettingsDialog, "settings");
    closeWithEscape(windowRole::kSettingsDialog);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));

    open(toolbar::kExit, windowRole::kExitConfirmation, "exit");
    closeWithEscape(windowRole::kExitConfirmation);

    open(toolbar::kSpotlight, windowRole::kSpotlight, "spotlight");
    closeWithEscape(windowRole::kSpotlight);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));

    open(toolbar::kDrawing, windowRole::kDrawingPalette, "palette");
    const QRect palette = visibleWindows(windowRole::kDrawingPalette).value(0);
    click(palette.topLeft() + palette::kCloseButton);
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kDrawingPalette); }));
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kToolbar); }));

    open(toolbar::kWhiteboard, windowRole::kWhiteboard, "whiteboard");
    clickToolbarButton(toolbar::kWhiteboard);
    ASSERT_TRUE(waitUntil([] { return !isVisible(windowRole::kWhiteboard); }));

    // The reader holds Podium until it is closed: the last of the run.
    open(toolbar::kReader, windowRole::kTextReader, "reader");
}

// The teacher picks English in the settings dialog: saved in its own key when
// the dialog closes, and the next start speaks English on the Chinese system.
TEST(LanguageSetting, EnglishChosenInTheSettingsIsTheNextStartsLanguage)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    clickToolbarButton(toolbar::kSettings);
    ASSERT_TRUE(waitUntil([] { return settingsDialogWindow().isValid(); }));
    const QRect dialog = settingsDialogWindow();
    // The wheel steps the box to its next language without opening its list.
    mouseMove(dialog.topLeft() + settingsDialog::kLanguageBox);
    run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("5")});
    click(dialog.topLeft() + settingsDialog::kCloseButton);
    ASSERT_TRUE(waitUntil([] { return !settingsDialogWindow().isValid(); }));
    EXPECT_TRUE(waitUntil([&] {
        return podium.readDataFile(QStringLiteral("jbset.ini")).contains("[yuyan]\r\nmr=en\r\n");
    })) << podium.readDataFile(QStringLiteral("jbset.ini")).constData();
    // This run stays Chinese.
    EXPECT_EQ(titleOf(windowRole::kToolbar), QStringLiteral("Podium 工具栏"));

    podium.stop();
    ASSERT_TRUE(podium.start());
    EXPECT_EQ(titleOf(windowRole::kToolbar), QStringLiteral("Podium toolbar"));
}

const LanguageCase kChinese{"chinese", "zh_CN", {}, {}, false};
const LanguageCase kEnglish{"english", "en_US", {}, {}, true};

std::string caseName(const ::testing::TestParamInfo<LanguageCase> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LanguageChoiceOnDesktop,
    ::testing::Values(kChinese, kEnglish,
                      LanguageCase{
                          "english_asked", "zh_CN", {QStringLiteral("--lang"), QStringLiteral("en")}, {}, true},
                      LanguageCase{"chinese_saved", "de_DE", {}, "[yuyan]\r\nmr=zh_CN\r\n", false},
                      LanguageCase{"chinese_asked_over_saved",
                                   "en_GB",
                                   {QStringLiteral("--lang"), QStringLiteral("zh_CN")},
                                   "[yuyan]\r\nmr=en\r\n",
                                   false}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTextsOnDesktop, ::testing::Values(kChinese, kEnglish), caseName);

} // namespace
