// The teachers' help text as written in the repository, and how it is read.
#include "demo/help_text.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {
QString source(const char *relative)
{
    // Read from the source tree, so the tests see the text as it is written there.
    QFile f(QStringLiteral(PODIUM_SOURCE_DIR "/") + QString::fromLatin1(relative));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
} // namespace

TEST(HelpText, ReadsEveryKindOfLine)
{
    // Fourteen lines go in and twelve blocks come out: the note and the blank line leave none. The
    // space after ">" may be missing, a toolbar line may lack its caption, and a dash within a
    // line makes no list item.
    const QList<HelpBlock> blocks =
        parseHelpText(QStringLiteral("# a note\n= 标题\n\n== 节\n=== 教鞭 @jb_sbtn\n"
                                     "> 第一行\n>第二行\n- 一项\n[toolbar]\n[toolbar] 工具栏\n段落 - 不是列表\n"
                                     "=== 无按钮\n== 另一节\n> 不属于工具\n"));
    using K = HelpBlock::Kind;
    const QList<std::pair<K, QString>> expected = {
        {K::Title, QStringLiteral("标题")},
        {K::Section, QStringLiteral("节")},
        {K::Tool, QStringLiteral("教鞭")},
        {K::Summary, QStringLiteral("第一行")},
        {K::Summary, QStringLiteral("第二行")},
        {K::Item, QStringLiteral("一项")},
        {K::Toolbar, QString()},
        {K::Toolbar, QStringLiteral("工具栏")},
        {K::Paragraph, QStringLiteral("段落 - 不是列表")},
        {K::Tool, QStringLiteral("无按钮")},
        {K::Section, QStringLiteral("另一节")},
        {K::Summary, QStringLiteral("不属于工具")},
    };
    // Asserted, as the loop below indexes both lists by the same number.
    ASSERT_EQ(blocks.size(), expected.size());
    for (int i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].kind, expected[i].first) << i;
        EXPECT_EQ(blocks[i].text, expected[i].second) << i;
    }
    // The "@" part of a tool's line goes into `button` and is cut from the text, which the loop
    // found to be the bare name.
    EXPECT_EQ(blocks[2].button, QStringLiteral("jb_sbtn"));

    // The bars at the two ends of a row bound its cells and add none. In the last row the two bars
    // together enclose the empty third cell.
    const QList<HelpBlock> table =
        parseHelpText(QStringLiteral("| 窗口 | 鼠标 | 触摸 |\n|探照灯|滚轮| 两指张开 |\n| 白屏 | 单击 ||\n"));
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[0].kind, K::TableRow);
    EXPECT_EQ(table[0].cells, (QStringList{QStringLiteral("窗口"), QStringLiteral("鼠标"), QStringLiteral("触摸")}));
    EXPECT_EQ(table[1].cells, (QStringList{QStringLiteral("探照灯"), QStringLiteral("滚轮"), QStringLiteral("两指张开")}));
    EXPECT_EQ(table[2].cells, (QStringList{QStringLiteral("白屏"), QStringLiteral("单击"), QString()}))
        << "an empty cell stays a cell";

    // A page gathers the summaries that follow its tool until a section begins, so the last
    // summary line of the sample belongs to no page.
    const QList<ToolPage> pages = toolPages(blocks);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].summary, (QStringList{QStringLiteral("第一行"), QStringLiteral("第二行")}));
    EXPECT_TRUE(pages[1].summary.isEmpty()) << "a summary after another section is no tool's";
}

TEST(HelpText, TheHelpCoversEveryToolbarButtonWithTwoLines)
{
    const QList<ToolbarButton> buttons = parseToolbarButtons(source("resources/toolbar/buttons.txt"));
    ASSERT_EQ(buttons.size(), 14);
    const QList<ToolPage> pages = toolPages(parseHelpText(source("resources/help/help.txt")));
    QSet<QString> covered;
    for (const ToolPage &page : pages) {
        EXPECT_EQ(page.summary.size(), 2) << page.name.toStdString();
        // A set, so two pages for the same button count once and the total below would fall short
        // of 14.
        covered.insert(page.button);
        // Each tool is called what its button's hint says.
        const auto button =
            std::find_if(buttons.begin(), buttons.end(), [&](const ToolbarButton &b) { return b.name == page.button; });
        // Asserted before the iterator is read: a page whose button is not in the table would
        // leave it at the end.
        ASSERT_NE(button, buttons.end()) << page.button.toStdString();
        EXPECT_EQ(button->hint, page.name);
    }
    // Each page's button was found in the table of 14, so 14 different names mean that no button
    // is left without a page.
    EXPECT_EQ(covered.size(), 14);
}

namespace {
// The English the program shows for a text of `context`, from the
// translation file.
QString englishText(const QString &context, const QString &source)
{
    // The parameter `source` hides the function of that name, hence the leading colons.
    QXmlStreamReader ts(::source("resources/translations/podium_en.ts"));
    // The last context name and source text read. In a translation file both come before the
    // translation they belong to, so they are current when it is reached.
    QString inContext, inSource;
    while (!ts.atEnd()) {
        // False here mostly means that an element has closed, not that the file is over: the walk
        // goes on to the next message or context. `atEnd()` ends it, after a parse error too.
        if (!ts.readNextStartElement())
            continue;
        if (ts.name() == u"name")
            inContext = ts.readElementText();
        else if (ts.name() == u"source")
            inSource = ts.readElementText();
        else if (ts.name() == u"translation" && inContext == context && inSource == source)
            return ts.readElementText();
    }
    // No entry matched. The empty string differs from any real tool name, so the caller's
    // comparison fails and prints the Chinese name.
    return QString();
}
} // namespace

TEST(HelpText, TheEnglishHelpHasTheSameToolsUnderTheEnglishToolbarsNames)
{
    const QList<ToolPage> chinese = toolPages(parseHelpText(source("resources/help/help.txt")));
    const QList<ToolPage> english = toolPages(parseHelpText(source("resources/help/help_en.txt")));
    // The pages are compared by position, so both files must list their tools in the same order,
    // and the sizes must agree before the loop indexes them.
    ASSERT_EQ(english.size(), chinese.size());
    for (int i = 0; i < english.size(); ++i) {
        EXPECT_EQ(english[i].button, chinese[i].button) << i;
        EXPECT_EQ(english[i].summary.size(), 2) << english[i].name.toStdString();
        // The Chinese page name is also the button's hint, as the test above checks, so it serves
        // as the key to the toolbar's translation.
        EXPECT_EQ(english[i].name, englishText(QStringLiteral("ToolbarWindow"), chinese[i].name))
            << chinese[i].name.toStdString();
    }
    // The toolbar's picture in the document is captioned in English.
    const QList<HelpBlock> blocks = parseHelpText(source("resources/help/help_en.txt"));
    const auto toolbar = std::find_if(blocks.begin(), blocks.end(),
                                      [](const HelpBlock &b) { return b.kind == HelpBlock::Kind::Toolbar; });
    // Without a toolbar block the iterator is the end and must not be read below.
    ASSERT_NE(toolbar, blocks.end());
    EXPECT_TRUE(toolbar->text.startsWith(QStringLiteral("The toolbar"))) << toolbar->text.toStdString();
}

TEST(HelpText, ButtonTableSkipsNotesAndBrokenLines)
{
    // The note has four words ending in two numbers, just as a button's line has, so only its "#"
    // rules it out. "broken 1 2" lacks a field, and "x y z w" has no numbers for a centre. The
    // last line has two spaces in a row and a fraction, and both must be accepted.
    const QList<ToolbarButton> buttons = parseToolbarButtons(
        QStringLiteral("# note 1 2\njb_sbtn 教鞭 71 67\nbroken 1 2\nx y z w\nexit_sbtn 退出  105 197.5\n"));
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[1].name, QStringLiteral("exit_sbtn"));
    EXPECT_EQ(buttons[1].hint, QStringLiteral("退出"));
    EXPECT_EQ(buttons[1].centre, QPointF(105, 197.5));
}
