/*
 * Feeds decidePointerPress plain setting strings and the pointer's up state, row by row, and
 * checks both the action and the picture name it returns.
 */
#include "pointer/pointer_choice.h"

#include <gtest/gtest.h>

using Action = PointerPress::Action;

TEST(PointerButton, DecidesFromTheSettingsReadAtThePress)
{
    struct Case {
        QString kind, doodle, cursor;
        bool cursorUp;
        Action action;
        // Empty when the press closes the pointer, since nothing is shown then.
        QString picture;
    };
    // Being up changes the outcome for the cursor kind only: row two is up and still opens the
    // doodle, the last row closes. An empty style, or one with a space inside, gets the arrow
    // JB_jt.
    const Case cases[] = {
        {"ty", "竹子", "大箭头", false, Action::OpenDoodle, "JB_zz"},
        {"ty", "手指", "大箭头", true, Action::OpenDoodle, "JB_sz"},
        // An unknown doodle style still names a real picture.
        {"ty", "粉笔", "大箭头", false, Action::OpenDoodle, "JB_zz"},
        // Only the exact text "ty" is the doodle kind.
        {"TY", "竹子", "执尺", false, Action::ShowCursorPointer, "JB_zc"},
        {"gb", "竹子", "", false, Action::ShowCursorPointer, "JB_jt"},
        {"gb", "竹子", "铅 笔", false, Action::ShowCursorPointer, "JB_jt"},
        {"gb", "竹子", "铅笔", true, Action::CloseCursorPointer, ""},
    };
    for (const Case &c : cases) {
        const PointerPress press = decidePointerPress(c.kind, c.doodle, c.cursor, c.cursorUp);
        EXPECT_EQ(press.action, c.action) << c.kind.toStdString() << " " << c.cursor.toStdString();
        EXPECT_EQ(press.picture, c.picture) << c.kind.toStdString() << " " << c.cursor.toStdString();
    }
}
