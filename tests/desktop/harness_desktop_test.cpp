// The desktop harness's own rules, on a real X server: what a program says
// is checked for X errors, so that a refused request fails the test it
// happened in instead of scrolling by in the log.
#include "desktop_session.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// The problems the harness reports while a check runs, instead of failing
// this test with them.
QStringList problemsIn(const QString &output)
{
    QStringList problems;
    auto previous = setProblemReporter([&](const QString &problem) { problems.append(problem); });
    checkProgramOutput(QStringLiteral("click_target"), output);
    setProblemReporter(std::move(previous));
    return problems;
}

} // namespace

TEST(DesktopHarness, AProgramsXErrorIsAProblemAndAQuietProgramIsNot)
{
    QString said;
    {
        ClickTarget bad(QRect(100, 100, 300, 200), QColor(0x33, 0x99, 0x33), ClickTarget::Kind::BadRequest);
        ASSERT_TRUE(waitUntil([&] { return (said += bad.output()).contains(QLatin1String("XCB error")); }))
            << qPrintable(said);
    }
    const QStringList problems = problemsIn(said);
    ASSERT_EQ(problems.size(), 1) << qPrintable(said);
    EXPECT_TRUE(problems[0].contains(QLatin1String("BadPixmap"))) << qPrintable(problems[0]);

    ClickTarget quiet(QRect(100, 100, 300, 200));
    ASSERT_TRUE(isVisible(QStringLiteral("click_target")));
    // It got a click to handle too: nothing it did was refused.
    click({200, 200});
    ASSERT_TRUE(waitUntil([&] { return quiet.clicks().size() == 1; }));
    EXPECT_TRUE(problemsIn(quiet.output()).isEmpty());
}
