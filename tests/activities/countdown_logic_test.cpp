// What the countdown makes of the teacher's typing, and how its panel
// slides away.
#include "activities/countdown_logic.h"

#include <gtest/gtest.h>

TEST(CountdownLogic, TypedSecondsAreAWholeNumberOrThreeHundred)
{
    const struct {
        const char16_t *typed;
        qint64 seconds;
    } cases[] = {
        {u"300", 300},
        {u"1", 1},
        {u" 42 ", 42},
        {u"+7", 7},
        {u"0", 0},
        {u"-5", -5},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483648LL},
        // Not a whole number in the range: the default.
        {u"", 300},
        {u"abc", 300},
        {u"12abc", 300},
        {u"1e9", 300},
        {u"2.5", 300},
        {u"0x10", 300},
        {u"2147483648", 300},
        {u"99999999999999999999999", 300},
        {u"三百", 300},
    };
    for (const auto &c : cases)
        EXPECT_EQ(countdownStartSeconds(QString::fromUtf16(c.typed)), c.seconds)
            << QString::fromUtf16(c.typed).toStdString();
}

TEST(CountdownLogic, ThePanelSlidesThreePixelsAStepUntilItsTopLeavesTheScreen)
{
    EXPECT_EQ(countdownSlideStep(50, 1080), 53);
    EXPECT_EQ(countdownSlideStep(1079, 1080), 1082);
    EXPECT_EQ(countdownSlideStep(1080, 1080), std::nullopt);
    EXPECT_EQ(countdownSlideStep(1082, 1080), std::nullopt);
    // From the start place, the bell rings after (1080 - 50) / 3 + 1 steps.
    int top = 50, steps = 0;
    while (const std::optional<int> next = countdownSlideStep(top, 1080)) {
        top = *next;
        ++steps;
    }
    EXPECT_EQ(steps, 344);
    EXPECT_EQ(top, 1082);
}
