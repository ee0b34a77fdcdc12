// Shapes cut from pictures made for dense screens, in the program's
// coordinates.
#include "platform/device_pixels.h"

#include <gtest/gtest.h>

using platform::logicalRegion;

// Expected edges are rounded outwards, start down and end up, so a logical pixel that is only
// partly covered still counts in full.
TEST(DevicePixels, EveryDevicePixelKeepsItsWholeLogicalPixel)
{
    // At 1.5, device column 3 spans 3/1.5 = 2 to 4/1.5 = 2.67, which widens to logical column 2
    // alone.
    struct Case {
        const char *what;
        qreal ratio;
        QRegion device;
        QRegion logical;
    } cases[] = {
        {"a 2 x 2 block", 2.0, QRect(0, 0, 2, 2), QRect(0, 0, 1, 1)},
        {"one device pixel", 2.0, QRect(1, 1, 1, 1), QRect(0, 0, 1, 1)},
        {"a run further on", 2.0, QRect(4, 6, 4, 2), QRect(2, 3, 2, 1)},
        {"two rows that share a logical row", 2.0, QRegion(0, 0, 4, 1) + QRegion(4, 1, 4, 1), QRect(0, 0, 4, 1)},
        {"two runs apart", 2.0, QRegion(0, 0, 2, 2) + QRegion(6, 0, 2, 2), QRegion(0, 0, 1, 1) + QRegion(3, 0, 1, 1)},
        {"at 150 %", 1.5, QRect(0, 0, 3, 3), QRect(0, 0, 2, 2)},
        {"at 150 %, astride", 1.5, QRect(3, 0, 1, 1), QRect(2, 0, 1, 1)},
        {"at 100 %", 1.0, QRegion(3, 5, 7, 2), QRegion(3, 5, 7, 2)},
        {"nothing", 2.0, QRegion(), QRegion()},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
    // which row failed.
    for (const Case &c : cases)
        EXPECT_EQ(logicalRegion(c.device, c.ratio), c.logical) << c.what;
}
