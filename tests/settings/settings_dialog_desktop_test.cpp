// The settings dialog on a real desktop: opened from the toolbar, shaped
// after its picture, saving on close, and what it keeps when saving fails.
#include "desktop_session.h"
#include "settings_dialog_map.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace desktop;
using namespace desktop::settingsDialog;

namespace {

const QPoint kSettingsButton = toolbar::kSettings;
const QPoint kPointerButton = toolbar::kPointer;

const QString kIni = QStringLiteral("jbset.ini");
const QString kList = QString::fromUtf8("名单.txt");

QByteArray utf8(const char8_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text));
}

QString qs(const char8_t *text)
{
    return QString::fromUtf8(utf8(text));
}

const char8_t kFreshFile[] = u8"[leixing]\r\nlx=ty\r\n[moshi]\r\nms=fzjs\r\n[tuya]\r\nbs=clRed\r\nbc=8\r\nmr=竹子\r\n"
                             u8"[guangbiao]\r\nmr=大箭头\r\n";

QPoint at(const QPoint &inDialog)
{
    return settingsDialogWindow().topLeft() + inDialog;
}

bool closedBackToToolbar()
{
    return waitUntil([] { return !isVisible(windowRole::kSettingsDialog) && isVisible(windowRole::kToolbar); });
}

QImage backgroundArt()
{
    return QImage(qEnvironmentVariable("PODIUM_BIN_DIR") + QStringLiteral("/art/settings_dialog/background.png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// The dialog's art as drawn, give or take the compositor's blend.
constexpr int kArtTolerance = 6;

// The dialog's picture stands on the screen where the dialog is.
bool dialogDrawn()
{
    const QRect dialog = settingsDialogWindow();
    if (dialog.isNull())
        return false;
    const QImage art = backgroundArt();
    const QImage screen = grabScreen();
    for (const QPoint p : kArtPlaces)
        if (!colorsMatch(screen.pixel(dialog.topLeft() + p), art.pixel(p), kArtTolerance))
            return false;
    return true;
}

// Opens the dialog from the toolbar and waits until it stands, drawn, with
// the keyboard: a click before that may miss it, a key go elsewhere.
bool openDialog()
{
    clickToolbarButton(kSettingsButton);
    return waitUntil([] {
        return isVisible(windowRole::kSettingsDialog) && !isVisible(windowRole::kToolbar) && dialogDrawn() &&
               hasFocus(windowRole::kSettingsDialog);
    });
}

const QString kChooser = QString::fromUtf8("选择笔色");

// How many pixels of exactly this colour the rectangle of the screen holds.
int pixelsOf(QRgb color, const QRect &area)
{
    const QImage screen = grabScreen();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (screen.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
}

// Message boxes carry the program's name as their title.
bool errorBoxShown()
{
    return isVisible(QStringLiteral("Podium"));
}

} // namespace

TEST(SettingsDialogOnDesktop, OpensShapedNearTheMouseAndClosingSavesAndBringsTheToolbarBack)
{
    ClickTarget below(QRect(1500, 700, 420, 380), QColor(0x33, 0x99, 0x33));
    PodiumRun podium;
    QFile::remove(podium.dataPath(kIni));
    const QByteArray list = podium.readDataFile(kList);
    ASSERT_TRUE(podium.start());

    ASSERT_TRUE(openDialog()) << "the settings button hides the toolbar and shows the dialog";
    EXPECT_EQ(settingsDialogWindow(), QRect(kOpensAt, kSize));
    EXPECT_TRUE(settingsDialogWindow().contains(kSettingsButton)) << "opens under the mouse";
    saveScreenshot(QStringLiteral("settings-dialog-open"));

    // Its artwork stands on the screen, and its cut-away corner shows and
    // passes clicks to what lies below.
    const QImage art = backgroundArt();
    const QImage screen = grabScreen();
    for (const QPoint p : kArtPlaces)
        EXPECT_TRUE(colorsMatch(screen.pixel(kOpensAt + p), art.pixel(p), kArtTolerance))
            << p.x() << "," << p.y() << ": " << std::hex << screen.pixel(kOpensAt + p);
    EXPECT_TRUE(colorsMatch(screen.pixel(kOpensAt + kCutTopLeft), qRgb(0x33, 0x99, 0x33), kArtTolerance));
    click(kOpensAt + kCutBottomLeft);
    EXPECT_TRUE(waitUntil([&] { return below.clicks().contains(kOpensAt + kCutBottomLeft - QPoint(1500, 700)); }));
    // The colour panel shows red.
    EXPECT_TRUE(colorsMatch(grabScreen().pixel(at(kPenColorPanel)), qRgb(255, 0, 0), kArtTolerance));

    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_EQ(podium.readDataFile(kIni), utf8(kFreshFile)) << "closing writes the defaults it showed";
    EXPECT_EQ(podium.readDataFile(kList), list) << "the unchanged list is written back byte for byte";
}

TEST(SettingsDialogOnDesktop, ShowsWhatIsStoredAndSavesTheTeachersChoices)
{
    PodiumRun podium;
    podium.writeDataFile(kIni, utf8(u8"; room 204\r\n[moshi]\r\nms=ddtw\r\n[tuya]\r\nmr=木棍\r\nbc=12\r\n"));
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(openDialog());
    // Group competition was off: one click ticks it.
    click(at(kGroupCompetitionBox));
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_EQ(QString::fromUtf8(podium.readDataFile(kIni)),
              QString::fromUtf8(utf8(u8"; room 204\r\n[moshi]\r\nms=fzjs\r\n[tuya]\r\nmr=\r\nbc=12\r\nbs=clRed\r\n"
                                     u8"[leixing]\r\nlx=ty\r\n[guangbiao]\r\nmr=大箭头\r\n")))
        << "an unknown style shows no selection and is saved empty";
}

TEST(SettingsDialogOnDesktop, TheKindEnablesItsOwnControls)
{
    PodiumRun podium;
    QFile::remove(podium.dataPath(kIni));
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(openDialog());
    const auto chooserShown = [] { return isVisible(kChooser); };

    // Cursor-replacement kind: the colour panel no longer opens the chooser.
    click(at(kCursorButton));
    click(at(kPenColorPanel));
    pause(600); // for a chooser that must not come
    EXPECT_FALSE(chooserShown());
    saveScreenshot(QStringLiteral("settings-dialog-cursor-kind"));

    // Doodle kind again: it does.
    click(at(kDoodleButton));
    click(at(kPenColorPanel));
    ASSERT_TRUE(waitUntil(chooserShown));
    saveScreenshot(QStringLiteral("settings-dialog-colour-chooser"));
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([&] { return !chooserShown(); }));

    click(at(kCursorButton));
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_TRUE(podium.readDataFile(kIni).contains("lx=gb\r\n"));
    EXPECT_TRUE(podium.readDataFile(kIni).contains("bs=clRed\r\n")) << "a cancelled chooser changes nothing";
}

TEST(SettingsDialogOnDesktop, TheColorChooserStartsFromTheColorLastChosenInIt)
{
    PodiumRun podium;
    QFile::remove(podium.dataPath(kIni));
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(openDialog());
    click(at(kPenColorPanel));
    ASSERT_TRUE(waitUntil([] { return isVisible(kChooser); }));
    // Red the first time.
    const QRect chooser = visibleWindows(kChooser).first();
    EXPECT_GT(pixelsOf(qRgb(255, 0, 0), chooser), 400);
    key(QStringLiteral("alt+h"));
    key(QStringLiteral("ctrl+a"));
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("#00ff80")});
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return !isVisible(kChooser); }));
    EXPECT_TRUE(colorsMatch(grabScreen().pixel(at(kPenColorPanel)), qRgb(0, 255, 128), 0));
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_TRUE(podium.readDataFile(kIni).contains("bs=$0080FF00\r\n"));

    // The stored colour changes behind the dialog's back: the panel shows
    // it, but the chooser still starts from its own last colour.
    podium.writeDataFile(kIni, "[tuya]\r\nbs=clBlue\r\n");
    ASSERT_TRUE(openDialog());
    EXPECT_TRUE(colorsMatch(grabScreen().pixel(at(kPenColorPanel)), qRgb(0, 0, 255), 0));
    click(at(kPenColorPanel));
    ASSERT_TRUE(waitUntil([] { return isVisible(kChooser); }));
    EXPECT_GT(pixelsOf(qRgb(0, 255, 128), visibleWindows(kChooser).first()), 400);
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !isVisible(kChooser); }));
    EXPECT_TRUE(colorsMatch(grabScreen().pixel(at(kPenColorPanel)), qRgb(0, 0, 255), 0)) << "cancel changes nothing";
}

TEST(SettingsDialogOnDesktop, WhatCannotBeReadIsReportedOnceAndTheRestIsPrepared)
{
    PodiumRun podium;
    podium.writeDataFile(kIni, "[tuya]\r\nbs=rosy\r\n[leixing]\r\nlx=gb\r\n");
    ASSERT_TRUE(podium.start());
    // The list disappears after start: the showing cannot reload it.
    QFile::remove(podium.dataPath(kList));
    clickToolbarButton(kSettingsButton);
    ASSERT_TRUE(waitUntil(errorBoxShown)) << "one box for both problems";
    ASSERT_TRUE(waitUntil([] { return hasFocus(QStringLiteral("Podium")); })) << "the box has the keyboard";
    saveScreenshot(QStringLiteral("settings-dialog-show-problems"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return !errorBoxShown(); }));
    pause(500); // for a second box that must not come
    EXPECT_FALSE(errorBoxShown()) << "reported once";
    // The showing was finished all the same: placed, shaped, the stored kind
    // selected with its enabling, the pen red.
    ASSERT_TRUE(isVisible(windowRole::kSettingsDialog));
    EXPECT_EQ(settingsDialogWindow(), QRect(kOpensAt, kSize));
    EXPECT_FALSE(isVisible(windowRole::kToolbar));
    EXPECT_TRUE(colorsMatch(grabScreen().pixel(at(kPenColorPanel)), qRgb(255, 0, 0), 0));
    click(at(kPenColorPanel));
    pause(600); // for a chooser that must not come
    EXPECT_FALSE(isVisible(kChooser)) << "the cursor kind disables the colour panel";

    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_TRUE(podium.readDataFile(kIni).contains("lx=gb\r\n"));
    EXPECT_TRUE(podium.readDataFile(kIni).contains("bs=clRed\r\n"));
}

TEST(SettingsDialogOnDesktop, SwitchingToDoodleEndsTheCursorPointer)
{
    PodiumRun podium;
    podium.writeDataFile(kIni, "[leixing]\r\nlx=gb\r\n");
    ASSERT_TRUE(podium.start());
    clickToolbarButton(kPointerButton);
    ASSERT_TRUE(waitUntil([] { return isVisible(windowRole::kPointer); })) << "the cursor pointer is up";

    // Closing without switching leaves it up.
    ASSERT_TRUE(openDialog());
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    pause(300); // the pointer must stay
    EXPECT_TRUE(isVisible(windowRole::kPointer));

    // Switching to doodle and closing puts it away at once.
    ASSERT_TRUE(openDialog());
    click(at(kDoodleButton));
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_TRUE(waitUntil([] { return !isVisible(windowRole::kPointer); }));
    EXPECT_TRUE(podium.readDataFile(kIni).startsWith("[leixing]\r\nlx=ty\r\n"));
}

TEST(SettingsDialogOnDesktop, NamesTypedAndNotSavedAreGoneAtTheNextShowing)
{
    PodiumRun podium;
    const QByteArray list = podium.readDataFile(kList);
    ASSERT_FALSE(list.isEmpty());
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(openDialog());
    click(at(kNameListEdit));
    key(QStringLiteral("ctrl+End"));
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Zhao Lei")});
    // Closed by Esc rather than the close button: nothing is saved, and the
    // toolbar comes back. The Esc reaches the dialog behind the typed keys.
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_EQ(podium.readDataFile(kList), list);

    // The next showing reloads the file, so saving now writes the old list.
    ASSERT_TRUE(openDialog());
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_EQ(podium.readDataFile(kList), list);

    // Typed and saved, the name is in the file, in the file's encoding.
    ASSERT_TRUE(openDialog());
    click(at(kNameListEdit));
    key(QStringLiteral("ctrl+End"));
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Zhao Lei")});
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_EQ(podium.readDataFile(kList), list + "Zhao Lei");
}

TEST(SettingsDialogOnDesktop, ClosingWithoutEditsLeavesDamagedFilesByteForByte)
{
    const auto gbk = [](const char8_t *text) { return QByteArray(QStringEncoder("GB18030").encode(qs(text))); };
    const QByteArray gbList = gbk(u8"第一组\r\n王小明\r\n李华\r\n第二组\r\n张三丰\r\n");
    QByteArray utf8OneBad = utf8(u8"第一组\r\n王小明\r\n李华\r\n第二组\r\n张三丰\r\n");
    utf8OneBad[utf8OneBad.indexOf(utf8(u8"李"))] = char(0xFF);
    const struct {
        const char *what;
        QByteArray bytes;
    } lists[] = {
        {"GBK cut in the middle of a character", gbList.left(gbList.size() - 3)},
        {"GBK with 0xFF appended", gbList + "\xFF"},
        {"UTF-8 with one bad byte", utf8OneBad},
    };
    // Saved by Chinese Windows, with a stray byte after its comment.
    const QByteArray ini = gbk(u8"; 三年二班\r\n[leixing]\r\nlx=ty\r\n[tuya]\r\nmr=铅笔\r\n") + "\xFF" +
                           gbk(u8"[guangbiao]\r\nmr=手指\r\n");
    const QStringList dataFiles = {kIni, kList};

    PodiumRun podium;
    podium.writeDataFile(kIni, ini);
    podium.writeDataFile(kList, lists[0].bytes);
    const auto filesNow = [&] { return QDir(podium.dataPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    const QStringList filesBefore = filesNow();
    ASSERT_TRUE(podium.start());
    for (const auto &list : lists) {
        podium.writeDataFile(kList, list.bytes);
        ASSERT_TRUE(openDialog()) << list.what;
        click(at(kCloseButton));
        ASSERT_TRUE(closedBackToToolbar()) << list.what;
        EXPECT_EQ(podium.readDataFile(kList), list.bytes) << list.what;
        EXPECT_EQ(podium.readDataFile(kIni), ini) << list.what;
        EXPECT_EQ(filesNow(), filesBefore) << list.what << ": nothing written beside them";
    }

    // A name typed into the last list: the list is saved with every other
    // name as it was, and the damaged original is kept beside it.
    ASSERT_TRUE(openDialog());
    click(at(kNameListEdit));
    key(QStringLiteral("ctrl+End"));
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Zhao Lei")});
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_EQ(podium.readDataFile(kList + QStringLiteral(".bak")), utf8OneBad);
    const QString saved = QString::fromUtf8(podium.readDataFile(kList));
    EXPECT_TRUE(saved.startsWith(qs(u8"第一组\r\n王小明\r\n")) && saved.endsWith(qs(u8"第二组\r\n张三丰\r\nZhao Lei")))
        << qPrintable(saved);
    EXPECT_EQ(podium.readDataFile(kIni), ini) << "the settings were not changed";
}

TEST(SettingsDialogOnDesktop, AListTooLongToEditIsShownReadOnlyAndKeptWhole)
{
    PodiumRun podium;
    QByteArray list = "\xE7\xAC\xAC\xE4\xB8\x80\xE7\xBB\x84\r\n"; // 第一组
    for (int i = 0; i < 30000; ++i)
        list += "\xE5\xAD\xA6\xE7\x94\x9F" + QByteArray::number(i) + "\r\n"; // 学生…
    podium.writeDataFile(kList, list);
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(openDialog());
    saveScreenshot(QStringLiteral("settings-dialog-long-list"));
    // Only its start is on the screen; typing goes nowhere, so the close
    // leaves the whole list as it was.
    click(at(kNameListEdit));
    key(QStringLiteral("ctrl+End"));
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("Zhao Lei")});
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_EQ(podium.readDataFile(kList), list);
}

TEST(SettingsDialogOnDesktop, AReadOnlyDataFolderShowsAnErrorAndLosesNothing)
{
    PodiumRun podium;
    const QByteArray ini = "[moshi]\r\nms=ddtw\r\n";
    podium.writeDataFile(kIni, ini);
    const QByteArray list = podium.readDataFile(kList);
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(openDialog());
    click(at(kGroupCompetitionBox));
    QFile::setPermissions(podium.dataPath(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                 QFile::ReadOther | QFile::ExeOther);
    click(at(kCloseButton));
    ASSERT_TRUE(waitUntil(errorBoxShown)) << "the refused save is reported";
    ASSERT_TRUE(waitUntil([] { return hasFocus(QStringLiteral("Podium")); })) << "the box has the keyboard";
    saveScreenshot(QStringLiteral("settings-dialog-save-refused"));
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntil([] { return !errorBoxShown(); }));
    pause(200); // the dialog must stay
    EXPECT_TRUE(isVisible(windowRole::kSettingsDialog)) << "the dialog stays open";
    EXPECT_FALSE(isVisible(windowRole::kToolbar));
    EXPECT_EQ(podium.readDataFile(kIni), ini);
    EXPECT_EQ(podium.readDataFile(kList), list);

    // Once the folder can be written again, the same choices save.
    QFile::setPermissions(podium.dataPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                 QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    click(at(kCloseButton));
    ASSERT_TRUE(closedBackToToolbar());
    EXPECT_TRUE(podium.readDataFile(kIni).startsWith("[moshi]\r\nms=fzjs\r\n"));
}

TEST(SettingsDialogOnDesktop, DraggingSnapsToTheLeftEdge)
{
    PodiumRun podium;
    ASSERT_TRUE(podium.start());
    ASSERT_TRUE(openDialog());
    const QPoint grip = at(kTitleBand);
    // Drop it so that its left would be 15 from the screen edge.
    drag(grip, QPoint(15 + kTitleBand.x(), 300 + kTitleBand.y()), 20);
    EXPECT_TRUE(waitUntil([] { return settingsDialogWindow().topLeft() == QPoint(0, 300); }))
        << settingsDialogWindow().x() << "," << settingsDialogWindow().y();
    // 20 or more from the edge stays where it is dropped.
    drag(at(kTitleBand), QPoint(20 + kTitleBand.x(), 400 + kTitleBand.y()), 20);
    EXPECT_TRUE(waitUntil([] { return settingsDialogWindow().topLeft() == QPoint(20, 400); }))
        << settingsDialogWindow().x() << "," << settingsDialogWindow().y();
}
