// click_target X Y W H COLOUR LOGFILE [plain|fullscreen|screen|raising|bad-request]
// A plain window standing for whatever the teacher projects: one colour, and
// a line "x y" in LOGFILE for every mouse press it receives. As a slide show
// it asks the window manager for full screen ("fullscreen"), or just covers
// the screen without a frame ("screen"), or does so and raises itself every
// 100 ms as some players do ("raising", a byte in LOGFILE.raises for each
// raise). "bad-request" is a plain window that once it stands frees a pixmap
// that never existed: the harness's own test of how it treats an X error in
// a program's output.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

class Target : public QWidget {
public:
    explicit Target(QString log) : log_(std::move(log)) { setWindowTitle(QStringLiteral("click_target")); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QFile f(log_);
        f.open(QIODevice::Append);
        const QPoint p = event->position().toPoint();
        f.write(QByteArray::number(p.x()) + ' ' + QByteArray::number(p.y()) + '\n');
    }

private:
    QString log_;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 7)
        return 2;
    Target w(a[6]);
    w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    w.setGeometry(a[1].toInt(), a[2].toInt(), a[3].toInt(), a[4].toInt());
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, QColor(a[5]));
    w.setPalette(pal);
    w.setAutoFillBackground(true);
    const QString kind = a.value(7, QStringLiteral("plain"));
    QTimer raiser;
    if (kind == QLatin1String("fullscreen")) {
        w.showFullScreen();
    } else if (kind == QLatin1String("screen") || kind == QLatin1String("raising")) {
        w.setGeometry(QGuiApplication::primaryScreen()->geometry());
        w.show();
        if (kind == QLatin1String("raising")) {
            // Counted, so that a test can wait for the player to have
            // raised itself over Podium's windows.
            const QString raises = a[6] + QStringLiteral(".raises");
            QObject::connect(&raiser, &QTimer::timeout, &w, [&w, raises] {
                w.raise();
                QFile f(raises);
                if (f.open(QIODevice::Append))
                    f.write("r");
            });
            raiser.start(100);
        }
    } else {
        w.show();
    }
    if (kind == QLatin1String("bad-request")) {
        QTimer::singleShot(0, &w, [] {
            auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            // Unchecked, as a slip in a program would be: the server's refusal
            // comes back as an event for the toolkit to report.
            xcb_free_pixmap(x11->connection(), 0x7fffff);
            xcb_flush(x11->connection());
        });
    }
    return app.exec();
}
