// The class list as Podium holds it: read on a worker, waited for by whoever
// needs it first, edited, saved, and its failures reported once.
#include "settings_test_support.h"
#include "shell/class_list.h"
#include "shell/file_errors.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

using support::waitUntil;

namespace {

const QString kList = QStringLiteral("list.txt");
const char8_t kNames[] = u8"第一组\r\n王子涵\r\n李思源\r\n";

QByteArray gb18030(const QString &text)
{
    return QStringEncoder("GB18030").encode(text);
}

// What the list says, in the order it says it.
struct Heard {
    explicit Heard(ClassList &list)
    {
        QObject::connect(&list, &ClassList::loadingChanged, &list, [this](bool on) { loading.append(on); });
        QObject::connect(&list, &ClassList::loaded, &list, [this] { ++loaded; });
        QObject::connect(&list, &ClassList::loadFailed, &list, [this](const QString &p) { failures.append(p); });
    }
    QList<bool> loading;
    int loaded = 0;
    QStringList failures;
};

} // namespace

TEST(ClassList, TheReadRunsOnAWorkerAndArrivesByItself)
{
    dataFolderPath data;
    const QByteArray bytes = gb18030(qs(kNames));
    data.write(kList, bytes);
    ClassList list(data.path(kList));
    Heard heard(list);

    list.startLoad();
    // Nothing is taken on the spot: the outcome waits for the event loop.
    EXPECT_TRUE(list.loading());
    EXPECT_EQ(list.text(), QString());
    EXPECT_EQ(heard.loaded, 0);
    ASSERT_TRUE(waitUntil([&] { return heard.loaded == 1; }));
    EXPECT_FALSE(list.loading());
    EXPECT_EQ(heard.loading, (QList<bool>{true, false}));
    EXPECT_TRUE(heard.failures.isEmpty());
    EXPECT_EQ(list.text(), qs(u8"第一组\n王子涵\n李思源\n"));
    EXPECT_FALSE(list.edited());
    EXPECT_FALSE(list.fileChanged());

    // What the worker found decides how the list is written back: in the
    // charset of Chinese Windows it came in, with its line ends.
    list.edit(qs(u8"第一组\n王子涵\n李思源\n张三\n"));
    EXPECT_TRUE(list.edited());
    EXPECT_EQ(list.currentNameListLines(), (QStringList{qs(u8"第一组"), qs(u8"王子涵"), qs(u8"李思源"), qs(u8"张三")}));
    list.save();
    EXPECT_EQ(data.read(kList), gb18030(qs(u8"第一组\r\n王子涵\r\n李思源\r\n张三\r\n")));
    EXPECT_FALSE(list.edited());
    EXPECT_FALSE(list.fileChanged()) << "a save is not taken for a change made elsewhere";
}

// Whoever needs the list while it is being read waits for the read: the roll
// call (which hears of a failure only once it is done), a save, or a showing
// of the dialog (which reports the failure with its own).
TEST(ClassList, WhoeverNeedsTheListFirstWaitsForTheRead)
{
    enum class Taker { RollCall, Save, Showing };
    struct Case {
        const char *what;
        Taker taker;
        bool fileThere;
    };
    const Case cases[] = {
        {"roll call", Taker::RollCall, true}, {"roll call, no file", Taker::RollCall, false},
        {"save", Taker::Save, true},          {"save, no file", Taker::Save, false},
        {"showing", Taker::Showing, true},    {"showing, no file", Taker::Showing, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dataFolderPath data;
        const QByteArray bytes = utf8(kNames);
        if (c.fileThere)
            data.write(kList, bytes);
        ClassList list(data.path(kList));
        Heard heard(list);
        list.startLoad();
        // Typed while the read runs: the read, asked for first, replaces it.
        list.edit(qs(u8"赵雷\n"));

        QString returned;
        QStringList lines;
        switch (c.taker) {
        case Taker::RollCall:
            lines = list.currentNameListLines();
            break;
        case Taker::Save:
            list.save();
            break;
        case Taker::Showing:
            returned = list.finishLoad();
            break;
        }
        EXPECT_FALSE(list.loading());
        EXPECT_TRUE(heard.failures.isEmpty()) << "nothing is reported while the taker is still at work";
        if (c.fileThere) {
            EXPECT_EQ(list.text(), qs(u8"第一组\n王子涵\n李思源\n"));
            EXPECT_EQ(heard.loaded, 1);
            if (c.taker == Taker::RollCall) {
                EXPECT_EQ(lines, (QStringList{qs(u8"第一组"), qs(u8"王子涵"), qs(u8"李思源")}));
            }
            EXPECT_EQ(data.read(kList), bytes) << "the list as read is not written again";
            EXPECT_TRUE(returned.isEmpty());
        } else {
            // The edits stand; only a save writes them, creating the file.
            EXPECT_EQ(list.text(), qs(u8"赵雷\n"));
            EXPECT_EQ(heard.loaded, 0);
            EXPECT_EQ(data.exists(kList), c.taker == Taker::Save);
            if (c.taker == Taker::Showing) {
                EXPECT_TRUE(returned.contains(data.path(kList)) && returned.contains(qs(u8"文件不存在")))
                    << qPrintable(returned);
            }
        }

        // A failure the taker did not return is reported once, afterwards;
        // the worker's own arrival adds nothing.
        const int failuresDue = !c.fileThere && c.taker != Taker::Showing ? 1 : 0;
        ASSERT_TRUE(waitUntil([&] { return heard.failures.size() >= failuresDue; }));
        support::letTimePass(100); // for a second report or a late read that must not come
        ASSERT_EQ(heard.failures.size(), failuresDue);
        if (failuresDue) {
            EXPECT_TRUE(heard.failures.first().contains(data.path(kList))) << qPrintable(heard.failures.first());
        }
        EXPECT_EQ(heard.loaded, c.fileThere ? 1 : 0);
        EXPECT_EQ(heard.loading, (QList<bool>{true, false}));
    }
}

TEST(ClassList, ASecondLoadWhileOneRunsIsTheSameRead)
{
    dataFolderPath data;
    data.write(kList, utf8(kNames));
    ClassList list(data.path(kList));
    Heard heard(list);
    list.startLoad();
    list.startLoad();
    ASSERT_TRUE(waitUntil([&] { return !list.loading(); }));
    support::letTimePass(100); // for a second read that must not come
    EXPECT_EQ(heard.loaded, 1);
    EXPECT_EQ(heard.loading, (QList<bool>{true, false}));

    // Taken at once, then read again after a change: the first read's late
    // arrival does not take the second, which brings the new list.
    list.startLoad();
    EXPECT_TRUE(list.finishLoad().isEmpty());
    data.write(kList, utf8(u8"第二组\r\n杨博文\r\n徐天佑\r\n"));
    EXPECT_TRUE(list.fileChanged());
    list.startLoad();
    ASSERT_TRUE(waitUntil([&] { return heard.loaded == 3; }));
    support::letTimePass(100); // for a stray arrival that must not come
    EXPECT_EQ(heard.loaded, 3);
    EXPECT_EQ(list.text(), qs(u8"第二组\n杨博文\n徐天佑\n"));
    EXPECT_FALSE(list.fileChanged());
    EXPECT_TRUE(heard.failures.isEmpty());
}

TEST(ClassList, AFailedReadIsReportedAndKeepsTheListAndTheEdits)
{
    dataFolderPath data;
    data.write(kList, utf8(kNames));
    ClassList list(data.path(kList));
    Heard heard(list);
    list.startLoad();
    ASSERT_TRUE(list.finishLoad().isEmpty());
    list.edit(qs(u8"第一组\n王子涵\n"));

    QFile::remove(data.path(kList));
    ASSERT_TRUE(QDir().mkpath(data.path(kList))); // a folder where the list was
    list.startLoad();
    ASSERT_TRUE(waitUntil([&] { return !heard.failures.isEmpty(); }));
    support::letTimePass(100); // for a second report that must not come
    ASSERT_EQ(heard.failures.size(), 1);
    EXPECT_EQ(heard.failures.first(),
              QString::fromUtf8(FileReadError(data.path(kList), qs(u8"这不是普通文件")).what()));
    EXPECT_EQ(list.text(), qs(u8"第一组\n王子涵\n"));
    EXPECT_TRUE(list.edited());
    EXPECT_TRUE(list.fileChanged()) << "a failed read is tried again at the next chance";

    // What was not read is not saved over, and the edits stay for a save
    // that works.
    try {
        list.save();
        ADD_FAILURE() << "saved over a folder";
    } catch (const FileWriteError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(data.path(kList))) << error.what();
    }
    EXPECT_TRUE(QFileInfo(data.path(kList)).isDir());
    EXPECT_TRUE(list.edited());
    EXPECT_TRUE(list.fileChanged());
}

TEST(ClassList, ASaveWritesOnlyEditsOrAMissingFile)
{
    // Damaged: a save that wrote it would change bytes the teacher never
    // touched.
    QByteArray damaged = utf8(kNames);
    damaged[damaged.indexOf(utf8(u8"李"))] = char(0xFF);
    struct Case {
        const char *what;
        std::optional<QByteArray> before;
        std::optional<QString> edits;
        QByteArray after;
    };
    const Case cases[] = {
        {"not edited", damaged, std::nullopt, damaged},
        {"edited back to what was read", damaged, QString(), damaged},
        {"edited", QByteArray("\xEF\xBB\xBF") + utf8(kNames), qs(u8"第一组\n王子涵\n"),
         QByteArray("\xEF\xBB\xBF") + utf8(u8"第一组\r\n王子涵\r\n")},
        {"missing, not edited", std::nullopt, std::nullopt, QByteArray()},
        {"missing, edited", std::nullopt, qs(u8"第一组\n张三"), utf8(u8"第一组\r\n张三")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dataFolderPath data;
        if (c.before)
            data.write(kList, *c.before);
        ClassList list(data.path(kList));
        list.startLoad();
        list.finishLoad();
        if (c.edits)
            list.edit(c.edits->isEmpty() ? list.text() : *c.edits, !c.edits->isEmpty());
        list.save();
        EXPECT_EQ(data.read(kList), c.after);
        EXPECT_FALSE(list.edited());
        EXPECT_FALSE(list.fileChanged());
        EXPECT_FALSE(data.exists(kList + QStringLiteral(".bak"))) << "nothing damaged was saved over";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(data.path(kList)).constData(), &st), 0);
        if (!c.before) {
            EXPECT_EQ(st.st_mode & 0777, 0600u) << "a created list is its user's alone";
        }
    }
}

TEST(ClassList, TheListsLinesAreTheFilesLines)
{
    const QString longName = QString(60, QChar(0x5F20)); // far wider than the editor
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {qs(u8"第一组\n") + longName + u'\n', {qs(u8"第一组"), longName}},
        {qs(u8"第一组\n张三"), {qs(u8"第一组"), qs(u8"张三")}},
        {qs(u8"第一组\n\n张三\n\n"), {qs(u8"第一组"), QString(), qs(u8"张三"), QString()}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nameListLines(c.text), c.lines) << c.text.toStdString();
}
