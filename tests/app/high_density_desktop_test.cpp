// Podium on a screen of high pixel density (Qt scaling everything by 2, as
// on a laptop at 200 %): the toolbar shows its art rendered at the screen's
// density, not an enlarged plain picture, and its transparent corners still
// let clicks through to the program below.
#include "desktop_session.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace desktop;

namespace {

const QColor kSlides(0x33, 0x99, 0x33);

// Mean difference, over the picture's fully opaque pixels, between the
// picture and the same place of the screen.
double meanDifference(const QImage &screen, const QPoint &at, const QImage &picture)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) != 255)
                continue;
            const QRgb s = screen.pixel(at.x() + x, at.y() + y);
            sum += qAbs(qRed(p) - qRed(s)) + qAbs(qGreen(p) - qGreen(s)) + qAbs(qBlue(p) - qBlue(s));
            ++n;
        }
    return n ? sum / n : 1e9;
}

// Sets the scale of the next programs started, not of this one.
class ScaleFactor {
public:
    explicit ScaleFactor(const char *factor) { qputenv("QT_SCALE_FACTOR", factor); }
    ~ScaleFactor() { qunsetenv("QT_SCALE_FACTOR"); }
};

} // namespace

TEST(HighDensity, TheToolbarIsSharpAndItsTransparentCornersLetClicksThrough)
{
    const QRect area(1200, 300, 720, 780);
    ClickTarget slides(area, kSlides);
    PodiumRun podium;
    {
        ScaleFactor twice("2");
        ASSERT_TRUE(podium.start());
    }
    // The first place, (screen - (150, 280)) in the program's coordinates,
    // is twice as far in the screen's pixels.
    const QRect bar = visibleWindows(QStringLiteral("Main_Frm")).value(0);
    EXPECT_EQ(bar.topLeft(), QPoint(1920 - 300, 1080 - 560));
    // Compact (80 x 104) or full (120 x 211), at twice the size.
    const QString name = bar.width() == 240 ? QStringLiteral("back_Image") : QStringLiteral("back0_Image");
    ASSERT_TRUE(bar.size() == QSize(240, 422) || bar.size() == QSize(160, 208)) << bar.width() << "x" << bar.height();
    mouseMove({100, 100});
    pause(500);
    const QImage screen = grabScreen();
    screen.save(saveScreenshot(QStringLiteral("high-density-toolbar")));

    const QString art = podium.folder() + QStringLiteral("/art/toolbar/") + name;
    const QImage dense(art + QStringLiteral("@2x.png"));
    const QImage plain(art + QStringLiteral(".png"));
    ASSERT_EQ(dense.size(), bar.size());
    // What an enlarged plain picture would look like.
    const QImage enlarged = plain.scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double enlargedToDense = 0;
    {
        int n = 0;
        for (int y = 0; y < dense.height(); ++y)
            for (int x = 0; x < dense.width(); ++x) {
                const QRgb d = dense.pixel(x, y), e = enlarged.pixel(x, y);
                if (qAlpha(d) != 255)
                    continue;
                enlargedToDense += qAbs(qRed(d) - qRed(e)) + qAbs(qGreen(d) - qGreen(e)) + qAbs(qBlue(d) - qBlue(e));
                ++n;
            }
        enlargedToDense /= qMax(n, 1);
    }
    const double shownToDense = meanDifference(screen, bar.topLeft(), dense);
    EXPECT_LT(shownToDense, enlargedToDense / 3) << "the screen shows the dense rendering (" << shownToDense
                                                 << "), not an enlarged picture (" << enlargedToDense << ")";

    // A fully transparent pixel of the art, inside the window's rectangle:
    // a click there reaches the slides.
    QPoint hole(-1, -1);
    for (int y = 0; y < dense.height() && hole.x() < 0; y += 2)
        for (int x = 0; x < dense.width(); x += 2)
            if (qAlpha(dense.pixel(x, y)) == 0 && qAlpha(dense.pixel(x + 1, y)) == 0 &&
                qAlpha(dense.pixel(x, y + 1)) == 0 && qAlpha(dense.pixel(x + 1, y + 1)) == 0) {
                hole = QPoint(x, y);
                break;
            }
    ASSERT_GE(hole.x(), 0) << "the toolbar's art has transparent corners";
    click(bar.topLeft() + hole);
    EXPECT_TRUE(waitUntil([&] { return !slides.clicks().isEmpty(); }, 3000)) << "at " << hole.x() << "," << hole.y();
}
