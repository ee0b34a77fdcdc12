// A picture made fit for a screen that cannot blend half-transparent pixels.
#include "platform/alpha_window.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(HardEdges, HalfAlphaAndUpIsDrawnOpaqueInItsOwnColorTheRestIsCutOut)
{
    const struct {
        QRgb pixel; // not premultiplied
        QRgb expected;
    } cases[] = {
        {qRgba(200, 40, 10, 255), qRgba(200, 40, 10, 255)},
        {qRgba(200, 40, 10, 128), qRgba(200, 40, 10, 255)},
        // A soft edge keeps its colour, not the darker premultiplied one.
        {qRgba(60, 120, 240, 200), qRgba(60, 120, 240, 255)},
        {qRgba(200, 40, 10, 127), qRgba(0, 0, 0, 0)},
        {qRgba(255, 255, 255, 1), qRgba(0, 0, 0, 0)},
        {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 0)},
    };
    QImage picture(int(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, 0, cases[x].pixel);
    // Pictures reach the windows premultiplied, some of them for a dense
    // screen.
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(2);

    const QImage hard = platform::withHardEdges(picture);
    EXPECT_EQ(hard.devicePixelRatio(), 2);
    const QImage plain = hard.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb got = plain.pixel(x, 0);
        // Premultiplying loses a little of a soft pixel's colour.
        EXPECT_EQ(qAlpha(got), qAlpha(cases[x].expected)) << x;
        EXPECT_NEAR(qRed(got), qRed(cases[x].expected), 2) << x;
        EXPECT_NEAR(qGreen(got), qGreen(cases[x].expected), 2) << x;
        EXPECT_NEAR(qBlue(got), qBlue(cases[x].expected), 2) << x;
    }
    // What stays is exactly what the window's shape keeps.
    QImage inPixels = hard;
    inPixels.setDevicePixelRatio(1);
    EXPECT_EQ(platform::opaqueRegion(inPixels), QRegion(0, 0, 3, 1));
}
