#include "artgen_registry.h"

#include <QGuiApplication>
#include <QMap>

#include <cstdio>

namespace {
QMap<QString, ArtGenerator> &generators()
{
    static QMap<QString, ArtGenerator> map;
    return map;
}
} // namespace

bool registerArtGenerator(const char *command, ArtGenerator generator)
{
    generators().insert(QString::fromLatin1(command), std::move(generator));
    return true;
}

int main(int argc, char **argv)
{
    // Text in the artwork needs fonts, which need a GUI application; the
    // offscreen platform keeps the build free of any display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || !generators().contains(args.first())) {
        std::fprintf(stderr, "usage: podium_artgen <command> args...\ncommands:");
        for (const QString &name : generators().keys())
            std::fprintf(stderr, " %s", qPrintable(name));
        std::fprintf(stderr, "\n");
        return 2;
    }
    const QString command = args.takeFirst();
    return generators().value(command)(args);
}
