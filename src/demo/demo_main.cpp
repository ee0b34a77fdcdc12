// The demonstration program shipped in the data folder: a tour of Podium's
// tools, started from the exit confirmation's "观看演示".
#include "demo/help_text.h"
#include "demo/tour_window.h"
#include "shell/ui_language.h"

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

// Podium names its language ("--lang zh_CN" or "--lang en"); started by
// hand, the tour follows the system as Podium does.
QString languageArgument(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--lang"));
    return at >= 0 ? arguments.value(at + 1) : QString();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const UiLanguage language =
        chooseLanguage(languageArgument(QApplication::arguments()), QString(), QLocale::system());
    applyUiLanguage(language);
    QApplication::setApplicationName(TourWindow::tr("Podium 功能演示"));
    const QString help = language == UiLanguage::English ? QStringLiteral(":/tour/help/help_en.txt")
                                                         : QStringLiteral(":/tour/help/help.txt");
    TourWindow tour(toolPages(parseHelpText(resourceText(help))),
                    parseToolbarButtons(resourceText(QStringLiteral(":/tour/toolbar/buttons.txt"))),
                    resourceText(QStringLiteral(":/tour/toolbar/toolbar.svg")));
    tour.move(QGuiApplication::primaryScreen()->geometry().center() - tour.rect().center());
    tour.show();
    return app.exec();
}
