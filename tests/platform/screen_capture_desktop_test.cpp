// The screen capture on a real X server: what it gives is what the screen
// shows, every pixel opaque, and a picture still in use keeps its pixels
// while later captures reuse the memory of pictures let go. The harness's
// own screenshots, which go through the same screen, are checked here too.
#include "desktop_session.h"
#include "platform/screen_capture.h"
#include "virtual_desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace desktop;

namespace {

// A window of this test process in one colour, with a square of another, so
// that the capture's place on the screen shows. It leaves the screen's
// bottom to the desktop itself, whose pixels the X server makes.
class Backdrop : public QRasterWindow {
public:
    Backdrop()
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(QRect(QPoint(0, 0), screenSize() - QSize(0, 100)));
        show();
    }
    void setColor(QColor color)
    {
        color_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), color_);
        painter.fillRect(QRect(100, 200, 50, 40), QColor(250, 220, 0));
    }

private:
    QColor color_{40, 70, 200};
};

// The pixels shows() looks at, for a failure's message.
QString seen(const QImage &picture)
{
    QStringList colors;
    for (const QPoint at : {QPoint(700, 500), QPoint(120, 220), QPoint(99, 220)})
        colors.append(QColor(picture.pixel(at)).name());
    return colors.join(u' ');
}

bool shows(const QImage &picture, QColor color)
{
    return picture.pixel(700, 500) == color.rgb() && picture.pixel(120, 220) == qRgb(250, 220, 0) &&
           picture.pixel(99, 220) == color.rgb();
}

int translucentPixels(const QImage &picture)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            n += qAlpha(line[x]) != 255;
    }
    return n;
}

} // namespace

TEST(ScreenCapture, GivesTheScreensOpaquePixelsAndKeepsAPictureInUse)
{
    Backdrop backdrop;
    const QColor blue(40, 70, 200), green(30, 160, 60), red(220, 30, 40);
    QScreen *screen = QGuiApplication::primaryScreen();
    // The test's own window first: once in a full suite under load it was
    // still not exposed after ten seconds. Whether it comes late or never,
    // and what the X server says of it, tells the two apart.
    ASSERT_TRUE(waitUntil([&] { return backdrop.isExposed(); }, 30000))
        << "the test's window is not exposed; the X server says: "
        << qPrintable(run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(backdrop.winId())})
                          .section(QStringLiteral("Map State:"), 1, 1)
                          .section(u'\n', 0, 0))
        << ", window manager " << qPrintable(windowManager());
    ASSERT_TRUE(waitUntil([&] { return shows(platform::captureScreen(screen), blue); }))
        << "the capture shows " << qPrintable(seen(platform::captureScreen(screen))) << ", the screen "
        << qPrintable(seen(grabScreen())) << ", the window at " << backdrop.x() << "," << backdrop.y()
        << (backdrop.isExposed() ? " exposed" : " not exposed");

    QImage first = platform::captureScreen(screen);
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    EXPECT_EQ(first.size(), screenSize());
    EXPECT_EQ(first.devicePixelRatio(), 1.0);
    EXPECT_EQ(translucentPixels(first), 0) << "a picture of the screen is opaque throughout";
    // It is the same as the toolkit's own picture of the screen.
    const QImage reference = grabScreen().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(first, reference);

    // Drawn on, as an annotation page is, while the screen changes and is
    // taken again: each picture keeps its own pixels.
    QPainter(&first).fillRect(QRect(600, 400, 200, 200), red);
    backdrop.setColor(green);
    ASSERT_TRUE(waitUntil([&] { return shows(platform::captureScreen(screen), green); }));
    const QImage second = platform::captureScreen(screen);
    EXPECT_TRUE(shows(second, green));
    EXPECT_EQ(first.pixel(700, 500), red.rgb()) << "the drawing stays on the first picture";
    EXPECT_EQ(first.pixel(1000, 900), blue.rgb()) << "the first picture still shows the old screen";

    // Once let go, a picture's memory serves the next capture; that capture
    // shows the screen as it is now, opaque again.
    first = QImage();
    backdrop.setColor(blue);
    ASSERT_TRUE(waitUntil([&] { return shows(platform::captureScreen(screen), blue); }));
    const QImage third = platform::captureScreen(screen);
    EXPECT_TRUE(shows(third, blue));
    EXPECT_EQ(translucentPixels(third), 0);
    EXPECT_TRUE(shows(second, green)) << "a picture in use is never written over";
}

TEST(ScreenCapture, WithoutACompositorThePixelsTheServerMadeAreOpaqueToo)
{
    // The server leaves the byte above a 24-bit pixel as it was written:
    // a compositor writes it opaque, the server's own background does not.
    bool stopped = false;
    for (const qint64 pid : desktopProcessIds()) {
        QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "xcompmgr")
            stopped = ::kill(pid_t(pid), SIGTERM) == 0;
    }
    ASSERT_TRUE(stopped) << "the desktop's compositor";
    Backdrop backdrop;
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(waitUntil([&] { return shows(platform::captureScreen(screen), QColor(40, 70, 200)); }));
    const QImage picture = platform::captureScreen(screen);
    EXPECT_EQ(translucentPixels(picture), 0);
    EXPECT_EQ(picture.pixel(500, screenSize().height() - 20), qRgb(0, 0, 0)) << "the bare desktop";
}

// The harness's screenshots: a link planted where a shot is to go (tests may
// run as root) is replaced by the shot, never written through.
TEST(Screenshots, APlantedLinkIsReplacedNotFollowed)
{
    QTemporaryDir shots, elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("passwd"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("root:x:0:0\n");
    }
    ASSERT_TRUE(QFile::link(victim, shots.filePath(QStringLiteral("planted.png"))));
    const QByteArray saved = qgetenv("PODIUM_SHOTS");
    qputenv("PODIUM_SHOTS", shots.path().toUtf8());
    const QString path = saveScreenshot(QStringLiteral("planted"));
    if (saved.isEmpty())
        qunsetenv("PODIUM_SHOTS");
    else
        qputenv("PODIUM_SHOTS", saved);
    EXPECT_EQ(path, shots.filePath(QStringLiteral("planted.png")));
    const QFileInfo shot(path);
    EXPECT_FALSE(shot.isSymLink());
    EXPECT_TRUE(QImage(path).size() == screenSize()) << "the shot is a picture of the screen";
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("root:x:0:0\n"));
    EXPECT_EQ(QDir(shots.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file stays";
}
