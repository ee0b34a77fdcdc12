// The picture button and the picture-shaped window as widgets: events in,
// pictures, sizes and window shapes out.
#include "controls/any_shape.h"
#include "controls/picture_button.h"
#include "controls/shape_region.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Drives the two widgets through real Qt events and setters, then checks what can be seen from
// outside: size, grabbed pixels, signal counts, window flags and mask. The pictures are flat
// colours, so a single pixel tells which one was painted. In each test the form is declared before
// the control that points to it, so the control is destroyed first; the other way round the parent
// would delete a child that lives on the stack.
QImage solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it must be filled before use.
    image.fill(color);
    return image;
}

} // namespace

TEST(PictureButtonWidget, PressShowsThePressedPictureAndAClickComesOnReleaseInside)
{
    QWidget form;
    PictureButton button(&form);
    button.setAutoSize(true);
    button.setNormalPicture(solid({23, 31}, Qt::red));
    button.setPressedPicture(solid({23, 31}, Qt::darkRed));
    EXPECT_EQ(button.size(), QSize(23, 31)) << "sized to its picture";
    // Both spies live through the whole test, so the counts below add up across all its presses
    // and releases.
    QSignalSpy clicks(&button, &PictureButton::clicked);
    QSignalSpy ups(&button, &PictureButton::mouseReleased);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button.currentPicture(), PictureSlot::Pressed);
    // grab() renders the widget into a pixmap, so the form never has to be shown.
    EXPECT_EQ(button.grab().toImage().pixelColor(10, 10), QColor(Qt::darkRed));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(button.currentPicture(), PictureSlot::Normal);

    // Released off the button: no click, no mouse-up, still pressed.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(button.currentPicture(), PictureSlot::Pressed);
    // At x = width: a release inside, yet no click.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(23, 5));
    // This release comes without a new press, as the button is still pressed from before. The
    // click test needs x below the width, and 23 is not below 23, while the mouse-up test also
    // accepts the edge itself: ups goes from 1 to 2 and clicks stays at 1.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(ups.count(), 2);
    EXPECT_EQ(button.currentPicture(), PictureSlot::Normal);
}

TEST(PictureButtonWidget, SelectedPictureDrawsAndSizesTheButton)
{
    QWidget form;
    PictureButton button(&form);
    button.setAutoSize(true);
    button.setNormalPicture(solid({20, 10}, Qt::blue));
    button.setSelectedPicture(solid({30, 12}, Qt::yellow));
    button.setSelected(true);
    EXPECT_EQ(button.size(), QSize(30, 12));
    // x = 25 exists only on the 30-pixel selected picture; the normal one ends at 19.
    EXPECT_EQ(button.grab().toImage().pixelColor(25, 6), QColor(Qt::yellow));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(button.grab().toImage().pixelColor(2, 2), QColor(Qt::yellow)) << "selected wins";
    button.setSelected(false);
    // Deselecting must also resize the button, not just repaint it.
    EXPECT_EQ(button.size(), QSize(20, 10));
    EXPECT_EQ(button.grab().toImage().pixelColor(2, 2), QColor(Qt::blue));
}

TEST(PictureButtonWidget, SwatchShowsTheColorButNeverBlack)
{
    QWidget form;
    PictureButton button(&form);
    button.setAutoSize(true);
    button.setNormalPicture(solid({40, 30}, Qt::white));
    button.setColor(QColor(0, 128, 0));
    // (20, 15) is the middle of the 40 by 30 button, well inside the swatch, while (3, 3) below
    // lies in the margin where the picture stays visible.
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 15), QColor(0, 128, 0));
    EXPECT_EQ(button.grab().toImage().pixelColor(3, 3), QColor(Qt::white)) << "7-pixel margin";
    button.setColor(QColor(0, 0, 0));
    // Black counts as no swatch, so the white picture shows even in the middle.
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 15), QColor(Qt::white));
}

TEST(AnyShapeWidget, ShapesTheFormFromTheLinkedImageAndAgainTheSame)
{
    QWidget form(nullptr, Qt::Window);
    QLabel image(&form);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(62, 62, 62));
    // Leaves a grey frame around a blue block with a stepped left edge: it starts at x = 4 in row
    // 5 and at x = 7 in row 24. The lower left pixel stays grey, which makes grey the key colour
    // to cut away.
    for (int y = 5; y < 25; ++y)
        for (int x = 3 + y / 5; x < 37; ++x)
            picture.setPixel(x, y, qRgb(30, 80, 200));
    image.setPixmap(QPixmap::fromImage(picture));
    image.resize(picture.size());
    AnyShape shape(&form);
    shape.setImage(&image);

    shape.applyShape();
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // A copy by value, so it still holds the first shape when the second applyShape() has run.
    const QRegion once = form.mask();
    // xored() keeps the pixels that are in just one of the two regions, so an empty result means
    // the same shape.
    EXPECT_TRUE(once.xored(shapeRegionOf(picture)).isEmpty());
    EXPECT_FALSE(once.contains(QPoint(0, 29)));
    EXPECT_TRUE(once.contains(QPoint(20, 20)));
    shape.applyShape();
    EXPECT_TRUE(form.mask().xored(once).isEmpty()) << "a second call gives the same shape";

    // A picture of only the key colour gives the full rectangle back.
    picture.fill(QColor(62, 62, 62));
    image.setPixmap(QPixmap::fromImage(picture));
    shape.applyShape();
    // QWidget::mask() is empty when no mask is set, so this shows that the earlier shape was
    // removed.
    EXPECT_TRUE(form.mask().isEmpty());
}

TEST(AnyShapeWidget, FallsBackToTheFileAndSkipsAMissingOne)
{
    QTemporaryDir dir;
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The only opaque pixel; the transparent rest is cut, so the expected region is the 1 by 1
    // square at (4, 4).
    picture.setPixel(4, 4, qRgba(255, 255, 255, 255));
    const QString file = dir.filePath(QStringLiteral("shape.png"));
    ASSERT_TRUE(picture.save(file));

    QWidget form(nullptr, Qt::Window);
    AnyShape shape(&form);
    shape.applyShape(); // neither image nor file: nothing happens
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));

    QLabel empty(&form); // linked, but holds no picture
    shape.setImage(&empty);
    shape.setImageFileName(file);
    shape.applyShape();
    EXPECT_TRUE(form.mask().xored(QRegion(4, 4, 1, 1)).isEmpty());

    // The empty label is still linked, so neither source gives a picture now, and the mask from
    // the previous call has to go.
    shape.setImageFileName(dir.filePath(QStringLiteral("missing.png")));
    shape.applyShape();
    EXPECT_TRUE(form.mask().isEmpty()) << "no picture: a full rectangle again";
}
