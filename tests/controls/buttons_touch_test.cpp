// The buttons of the toolbar (flat buttons), of the palette (picture
// buttons) and of the whiteboard (tool buttons), tapped by a finger on a
// real window: each tap is one click, never a second one the toolkit makes
// from the touch.
#include "controls/flat_button.h"
#include "controls/picture_button.h"
#include "support/touch_input.h"
#include "support/wait_until.h"

#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

TEST(ButtonsByTouch, ATapOnAToolbarPaletteOrToolButtonActsOnce)
{
    QWidget window;
    window.setGeometry(200, 200, 400, 120);
    auto *flat = new FlatButton(&window, QStringLiteral("flat"), QRect(10, 10, 80, 80), QString());
    auto *picture = new PictureButton(&window);
    QImage look(80, 80, QImage::Format_ARGB32);
    look.fill(Qt::blue);
    picture->setNormalPicture(look);
    picture->setGeometry(110, 10, 80, 80);
    auto *tool = new QToolButton(&window);
    tool->setGeometry(210, 10, 80, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    int flatClicks = 0, pictureClicks = 0, toolClicks = 0;
    QObject::connect(flat, &FlatButton::clicked, [&] { ++flatClicks; });
    QObject::connect(picture, &PictureButton::clicked, [&] { ++pictureClicks; });
    QObject::connect(tool, &QToolButton::clicked, [&] { ++toolClicks; });
    const struct {
        QWidget *button;
        int *clicks;
    } buttons[] = {{flat, &flatClicks}, {picture, &pictureClicks}, {tool, &toolClicks}};
    for (const auto &b : buttons) {
        const QPoint at = b.button->geometry().center();
        QTest::touchEvent(&window, touch::screen()).press(0, at);
        QTest::touchEvent(&window, touch::screen()).release(0, at);
        EXPECT_TRUE(support::waitUntil([&] { return *b.clicks > 0; }, 3000)) << qPrintable(b.button->objectName());
        // Anything the toolkit might still deliver for the same tap.
        QTest::qWait(200);
        EXPECT_EQ(*b.clicks, 1) << qPrintable(b.button->metaObject()->className());
    }
}
