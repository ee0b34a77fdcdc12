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

class HighDensity : public testing::TestWithParam<const char *> {};

TEST_P(HighDensity, TheToolbarIsSharpAndItsTransparentCornersLetClicksThrough)
{
    const double factor = QByteArray(GetParam()).toDouble();
    const QRect area(1200, 300, 720, 780);
    ClickTarget slides(area, kSlides);
    PodiumRun podium;
    {
        ScaleFactor scaled(GetParam());
        ASSERT_TRUE(podium.start());
    }
    // The first place, (screen - (150, 280)) in the program's coordinates,
    // is that many times as far in the screen's pixels.
    const QRect bar = visibleWindows(QStringLiteral("Main_Frm")).value(0);
    const QPoint first(qRound((1920 / factor - 150) * factor), qRound((1080 / factor - 280) * factor));
    EXPECT_LE((bar.topLeft() - first).manhattanLength(), 2) << bar.x() << "," << bar.y();
    // Compact (80 x 104) or full (120 x 211), scaled.
    const bool full = qAbs(bar.width() - 120 * factor) <= 1;
    const QString name = full ? QStringLiteral("back_Image") : QStringLiteral("back0_Image");
    const QSize logical = full ? QSize(120, 211) : QSize(80, 104);
    ASSERT_LE(qAbs(bar.width() - logical.width() * factor) + qAbs(bar.height() - logical.height() * factor), 2)
        << bar.width() << "x" << bar.height();
    mouseMove({100, 100});
    pause(500);
    const QImage screen = grabScreen();
    screen.save(saveScreenshot(QStringLiteral("high-density-toolbar-") + QString::fromLatin1(GetParam())));

    const QString art = podium.folder() + QStringLiteral("/art/toolbar/") + name;
    // The dense rendering and an enlarged plain one, both at the size shown.
    const QImage dense = QImage(art + QStringLiteral("@2x.png"))
                             .scaled(bar.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage enlarged = QImage(art + QStringLiteral(".png"))
                                .scaled(bar.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
    // The screen is clearly nearer the dense rendering than the enlarged
    // one (at 150 % both are resampled, so neither matches exactly).
    const double shownToDense = meanDifference(screen, bar.topLeft(), dense);
    const double shownToEnlarged = meanDifference(screen, bar.topLeft(), enlarged);
    EXPECT_LT(shownToDense * 1.5, shownToEnlarged)
        << "the screen is " << shownToDense << " from the dense rendering and " << shownToEnlarged
        << " from an enlarged picture";

    // A spot of the art fully transparent for a few pixels around, inside
    // the window's rectangle: a click there reaches the slides.
    const auto clear = [&](int cx, int cy) {
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                if (!dense.rect().contains(x, y) || qAlpha(dense.pixel(x, y)) != 0)
                    return false;
        return true;
    };
    QPoint hole(-1, -1);
    for (int y = 2; y < dense.height() - 2 && hole.x() < 0; ++y)
        for (int x = 2; x < dense.width() - 2; ++x)
            if (clear(x, y)) {
                hole = QPoint(x, y);
                break;
            }
    ASSERT_GE(hole.x(), 0) << "the toolbar's art has transparent corners";
    click(bar.topLeft() + hole);
    EXPECT_TRUE(waitUntil([&] { return !slides.clicks().isEmpty(); }, 3000)) << "at " << hole.x() << "," << hole.y();
}

INSTANTIATE_TEST_SUITE_P(Scales, HighDensity, testing::Values("2", "1.5"),
                         [](const testing::TestParamInfo<const char *> &scale) {
                             return QByteArray(scale.param).replace('.', '_').prepend("x").toStdString();
                         });
