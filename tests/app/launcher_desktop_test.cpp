// The external-media and help buttons on a real desktop. The desktop's opener
// (xdg-open) is pointed at a recorder, and the player beside the program is a
// stand-in that records its arguments, so each test sees exactly which file
// reached which program.
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// The file dialog's title, in Chinese as Podium runs or in English.
const QString kDialog = QStringLiteral("(打开|Open)");

void writeExecutable(const QString &path, const QByteArray &body)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(body);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QStringList linesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Podium runs with a private XDG_DATA_HOME of the harness, so the recorder
// is found through XDG_DATA_DIRS.
const char *const kVariables[] = {"XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CURRENT_DESKTOP"};

// The file dialog shows a selected line in the list: a band in the
// selection colour.
bool lineSelected()
{
    const QRect dialog = visibleWindows(kDialog).value(0);
    if (dialog.isEmpty())
        return false;
    const QImage shown = grabScreen().copy(dialog);
    int selected = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            selected += colorsMatch(shown.pixel(x, y), qRgb(48, 140, 198), 2);
    return selected > 1000;
}

class Launchers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A recorder as the desktop's program for every kind of file the
        // tests open, found through the desktop's own association files.
        opener_ = home_.filePath(QStringLiteral("opener"));
        writeExecutable(opener_, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                     home_.filePath(QStringLiteral("opened")).toUtf8() + "'; done\n");
        // Types by content (as `file` sees these small text files) and by
        // name (as a desktop with a MIME database sees them).
        const QByteArrayList types = {"text/plain",
                                      "text/rtf",
                                      "application/rtf",
                                      "application/msword",
                                      "application/vnd.ms-powerpoint",
                                      "application/x-shockwave-flash",
                                      "application/vnd.adobe.flash.movie"};
        writeText(home_.filePath(QStringLiteral("share/applications/podium-recorder.desktop")),
                  "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + opener_.toUtf8() +
                      " %f\nMimeType=" + types.join(';') + ";\n");
        QByteArray defaults = "[Default Applications]\n";
        for (const QByteArray &type : types)
            defaults += type + "=podium-recorder.desktop\n";
        writeText(home_.filePath(QStringLiteral("config/mimeapps.list")), defaults);
        for (const char *name : kVariables)
            saved_.append(qgetenv(name));
        qputenv("XDG_DATA_DIRS", home_.filePath(QStringLiteral("share")).toUtf8() + ":/usr/local/share:/usr/share");
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void TearDown() override
    {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i].isEmpty())
                qunsetenv(kVariables[i]);
            else
                qputenv(kVariables[i], saved_[i]);
        }
    }

    QStringList opened() const { return linesOf(home_.filePath(QStringLiteral("opened"))); }
    QStringList played() const { return linesOf(home_.filePath(QStringLiteral("played"))); }

    // A recording player at `path`: beside the program, where Podium takes
    // it from, or planted in the data folder, where it must not.
    void installPlayer(const QString &path)
    {
        writeExecutable(path, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" >> '" +
                                  home_.filePath(QStringLiteral("played")).toUtf8() + "'\n");
    }

    // Picks `path` in the external-media button's file dialog by keyboard,
    // as a teacher may: types the whole path into the name box and presses
    // Enter. A name holding double quotes cannot be typed there (the dialog
    // reads those as a list of names): its folder is typed instead, and the
    // file, alone in that folder, is chosen from the list (Shift+Tab goes
    // from the name box to the list, Space selects its line, Enter opens
    // it). An empty path cancels the dialog.
    static void pickWithMediaButton(const QString &path)
    {
        clickToolbarButton(toolbar::kMedia);
        ASSERT_TRUE(waitUntil([] { return isVisible(kDialog); }));
        // Keys typed before the dialog holds the keyboard would go to the
        // toolbar.
        ASSERT_TRUE(waitUntil([] { return hasFocus(kDialog); }));
        // The dialog takes the keys in the order they were typed: Enter comes
        // after the whole path.
        const auto type = [](const QString &text) {
            run(QStringLiteral("xdotool"),
                {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("8"), QStringLiteral("--"), text});
        };
        if (path.isEmpty()) {
            key(QStringLiteral("Escape"));
        } else if (!path.contains(u'"')) {
            type(path);
            key(QStringLiteral("Return"));
        } else {
            type(QFileInfo(path).absolutePath() + u'/');
            key(QStringLiteral("Return"));
            key(QStringLiteral("shift+Tab"));
            key(QStringLiteral("space"));
            // The dialog lists the folder a moment after it went there: when
            // the line came only after the list took the keyboard, Space
            // found no line to select, and Down goes onto it.
            if (!waitUntil(lineSelected, 3000))
                key(QStringLiteral("Down"));
            ASSERT_TRUE(waitUntil(lineSelected)) << "the file's line is selected";
            key(QStringLiteral("Return"));
        }
        ASSERT_TRUE(waitUntil([] { return !isVisible(kDialog); }));
    }

    // A file of the teacher's, alone in a folder of its own, with some text
    // in it so the desktop sees a text file whatever its name says.
    QString mediaFile(const QString &name)
    {
        const QString path = home_.filePath(QStringLiteral("lessons%1/").arg(++files_) + name);
        writeText(path, "lesson\n");
        return path;
    }

    QTemporaryDir home_;
    QString opener_;
    QByteArrayList saved_;
    int files_ = 0;
};

} // namespace

TEST_F(Launchers, MediaFilesGoToThePlayerOrTheDesktopAsTheirNameSays)
{
    PodiumRun podium;
    const QString player = podium.folder() + QStringLiteral("/FPlayer");
    installPlayer(player);
    ASSERT_TRUE(podium.start());

    // A Flash movie with the player present: the player gets the file, as
    // its single argument.
    const QString swf = mediaFile(QStringLiteral("lesson.swf"));
    pickWithMediaButton(swf);
    EXPECT_TRUE(waitUntil([&] { return played().size() == 2; }, 5000));
    EXPECT_EQ(played(), (QStringList{QStringLiteral("1"), swf}));
    saveScreenshot(QStringLiteral("media-after-swf"));

    // Upper case and other kinds go to the desktop's program for them.
    const QStringList others = {mediaFile(QStringLiteral("lesson.SWF")), mediaFile(QStringLiteral("lesson.ppt")),
                                mediaFile(QStringLiteral("a b 'c' \"d\" $(touch pwned) `touch pwned2`; x.ppt"))};
    QStringList expected;
    for (const QString &file : others) {
        pickWithMediaButton(file);
        expected.append(file);
        EXPECT_TRUE(waitUntil([&] { return opened() == expected; }, 8000)) << opened().join(u'|').toStdString();
    }
    EXPECT_EQ(played().size(), 2) << "only the lower-case swf goes to the player";
    EXPECT_TRUE(QDir(QDir::rootPath()).entryList({QStringLiteral("pwned*")}).isEmpty());

    // Without the player a Flash movie opens like any other file, also when
    // someone has planted one in the data folder.
    QFile::remove(player);
    installPlayer(podium.dataPath(QStringLiteral("FPlayer")));
    pickWithMediaButton(swf);
    expected.append(swf);
    EXPECT_TRUE(waitUntil([&] { return opened() == expected; }, 8000)) << opened().join(u'|').toStdString();

    // Cancelling starts nothing.
    pickWithMediaButton(QString());
    pause(1500);
    EXPECT_EQ(opened(), expected);
    EXPECT_EQ(played().size(), 2);
    EXPECT_TRUE(podium.running());
    EXPECT_TRUE(isVisible(windowRole::kToolbar));
}

TEST_F(Launchers, HelpOpensTheDocumentBesideTheProgramAndNothingWhenItIsMissing)
{
    PodiumRun podium;
    const QString help = podium.folder() + QStringLiteral("/使用帮助.doc");
    ASSERT_TRUE(QFile::exists(help)) << "the build makes the help document";
    ASSERT_TRUE(podium.start());
    clickToolbarButton(toolbar::kHelp);
    EXPECT_TRUE(waitUntil([&] { return opened() == QStringList{help}; }, 8000)) << opened().join(u'|').toStdString();

    QFile::remove(help);
    clickToolbarButton(toolbar::kHelp);
    pause(2000);
    EXPECT_EQ(opened(), QStringList{help});
    EXPECT_TRUE(podium.running());
}

TEST_F(Launchers, AnEnglishPodiumOpensTheEnglishHelp)
{
    PodiumRun podium;
    podium.setArguments({QStringLiteral("--lang"), QStringLiteral("en")});
    const QString help = podium.folder() + QStringLiteral("/Help.rtf");
    ASSERT_TRUE(QFile::exists(help)) << "the build makes the English help document";
    ASSERT_TRUE(podium.start());
    clickToolbarButton(toolbar::kHelp);
    EXPECT_TRUE(waitUntil([&] { return opened() == QStringList{help}; }, 8000)) << opened().join(u'|').toStdString();
}
