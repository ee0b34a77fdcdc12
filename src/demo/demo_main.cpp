// The demonstration program shipped in the data folder: a tour of Podium's
// tools, started from the exit confirmation's "观看演示".
#include "demo/help_text.h"
#include "demo/tour_window.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {
QString resourceText(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Podium 功能演示"));
    TourWindow tour(toolPages(parseHelpText(resourceText(QStringLiteral(":/tour/help/help.txt")))),
                    parseToolbarButtons(resourceText(QStringLiteral(":/tour/toolbar/buttons.txt"))),
                    resourceText(QStringLiteral(":/tour/toolbar/toolbar.svg")));
    tour.move(QGuiApplication::primaryScreen()->geometry().center() - tour.rect().center());
    tour.show();
    return app.exec();
}
