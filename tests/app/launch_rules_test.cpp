/*
 * Table-driven checks, without a desktop, of how a path's extension is found and when a file goes
 * to the player.
 */
#include "app/launch_rules.h"

#include <gtest/gtest.h>

// Only a dot in the last path component counts, after either slash: "/home/t/v1.2/lesson" gives an
// empty extension, not "2/lesson". A leading dot counts too, and the case is kept, which the
// player rule's case-sensitive rows need.
TEST(LaunchRules, ExtensionIsTheTextAfterTheNamesLastDot)
{
    const struct {
        const char *path;
        const char *extension;
    } cases[] = {
        {"/home/t/lesson.swf", "swf"}, {"/home/t/lesson.ppt.swf", "swf"}, {"/home/t/lesson.swf.ppt", "ppt"},
        {"/home/t/lesson", ""},        {"/home/t/v1.2/lesson", ""},       {"C:\\v1.2\\lesson", ""},
        {"/home/t/lesson.", ""},       {"/home/t/.swf", "swf"},           {"/home/t/lesson.SWF", "SWF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fileExtension(QString::fromUtf8(c.path)), QString::fromUtf8(c.extension)) << c.path;
}

TEST(LaunchRules, OnlyLowerCaseSwfGoesToAPresentPlayer)
{
    const struct {
        const char *path;
        bool playerPresent;
        bool inPlayer;
    } cases[] = {
        {"/home/t/lesson.swf", true, true},         {"/home/t/lesson.swf", false, false},
        {"/home/t/lesson.SWF", true, false},        {"/home/t/lesson.Swf", true, false},
        {"/home/t/lesson.ppt", true, false},        {"/home/t/swf", true, false},
        {"/home/t/a b $(x) \"q\".swf", true, true}, {"/home/t/film.swf.mp4", true, false},
    };
    // The message adds the player flag because lesson.swf stands in the table twice, differing
    // only in that.
    for (const auto &c : cases)
        EXPECT_EQ(opensInPlayer(QString::fromUtf8(c.path), c.playerPresent), c.inPlayer)
            << c.path << " player " << c.playerPresent;
}
