/*
 * Turns the argument list into a CommandLine in one pass from left to right, and holds the texts
 * for the help and version actions. The parser prints nothing and never ends the program: main.cpp
 * acts on the returned action, prints the text and picks the exit status. The first argument that
 * settles the outcome stops the scan, so a help request wins over a mistake after it but not over
 * one before it. Whether the data folder exists or can be written is not looked at here; main.cpp
 * asks dataFolderOptionProblem.
 */
#include "app/command_line.h"

#include "shell/ui_language.h"

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    // Starts from a fresh CommandLine, so options already read into line do not travel with the
    // error.
    auto fail = [](const QString &error) {
        CommandLine wrong;
        wrong.action = CommandLine::Action::Error;
        wrong.error = error;
        return wrong;
    };
    // Only --data is refused when repeated; a second --lang replaces the first.
    bool seenData = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            // A folder or language read earlier stays in line, but answerCommandLine returns for
            // this action before it looks at them.
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (arg == QLatin1String("-v") || arg == QLatin1String("--version")) {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (arg == QLatin1String("--lang") || arg.startsWith(QLatin1String("--lang="))) {
            QString language;
            if (arg == QLatin1String("--lang")) {
                if (i + 1 >= arguments.size())
                    return fail(QStringLiteral("option --lang needs zh_CN or en"));
                // Takes the next argument whatever it looks like and steps over it, so the loop
                // does not read it again as an option: in "--lang --help" the language is
                // "--help".
                language = arguments[++i];
            } else {
                // The prefix "--lang=" is seven characters long: "--lang=en" leaves "en", and a
                // bare "--lang=" leaves an empty text for the check below.
                language = arg.mid(7);
            }
            if (!languageFromName(language))
                return fail(QStringLiteral("option --lang takes zh_CN or en, not '%1'").arg(language));
            line.language = language;
            continue;
        }
        QString folder;
        if (arg == QLatin1String("--data")) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("option --data needs a folder"));
            folder = arguments[++i];
        } else if (arg.startsWith(QLatin1String("--data="))) {
            // Also a prefix of seven characters; later equals signs stay in the folder, so
            // "--data=a=b" gives "a=b".
            folder = arg.mid(7);
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return fail(QStringLiteral("unknown option %1").arg(arg));
        } else {
            // Reached by plain words, an empty argument and a lone "-", which the size check above
            // keeps from counting as an option.
            return fail(QStringLiteral("unexpected argument %1").arg(arg));
        }
        // Catches "--data=" and an empty argument after --data. Passed on, an empty folder would
        // look to main.cpp as if the option had not been given.
        if (folder.isEmpty())
            return fail(QStringLiteral("option --data needs a folder"));
        if (seenData)
            return fail(QStringLiteral("option --data given twice"));
        seenData = true;
        line.dataFolder = folder;
    }
    return line;
}

QString versionText()
{
    // PODIUM_VERSION must be a string literal, because the compiler joins it to the text beside
    // it.
    return QStringLiteral("podium " PODIUM_VERSION);
}

QString helpText()
{
    // The manual page is generated from this text: a "Usage:" line, then
    // paragraphs, and sections whose title line ends in a colon; option
    // lines start with two spaces and a dash.
    return QStringLiteral("Usage: podium [--data DIR] [--lang zh_CN|en]\n"
                          "\n"
                          "Podium is a teaching assistant for the classroom desktop. A small, always-on-top\n"
                          "toolbar opens tools that work over whatever is projected: a big pointer picture\n"
                          "that follows the mouse, annotation on a frozen picture of the screen, a\n"
                          "whiteboard, a magnifier, random roll call, group competition, emoticon feedback,\n"
                          "a countdown, a text reader, a spotlight and a blank screen.\n"
                          "\n"
                          "Only one Podium runs on a desktop: starting it again brings the running toolbar\n"
                          "to the front, prints a line saying so and exits.\n"
                          "\n"
                          "Options:\n"
                          "  --data DIR     Keep the settings (jbset.ini), the class list (名单.txt) and the\n"
                          "                 other data files in DIR, which must exist and be writable.\n"
                          "                 Files it lacks are copied from the installed templates.\n"
                          "  --lang LANG    Show Podium in Chinese (zh_CN) or English (en), whatever the\n"
                          "                 system's language and the language chosen in the settings.\n"
                          "                 Without it a Chinese system gets Chinese, any other English,\n"
                          "                 unless the settings dialog chose one.\n"
                          "  -h, --help     Show this help and exit.\n"
                          "  -v, --version  Show the version and exit.\n"
                          "\n"
                          "Data folder:\n"
                          "  A portable copy, whose folder can be written to, keeps its data in the data\n"
                          "  folder beside the executable. An installed Podium keeps it in\n"
                          "  $XDG_DATA_HOME/podium/data (normally ~/.local/share/podium/data), which is\n"
                          "  filled from /usr/share/podium/data at start with the files it lacks; files\n"
                          "  already there are never overwritten.\n"
                          "\n"
                          "Exit status:\n"
                          "  0  Podium ended normally, or an already running Podium was brought to the\n"
                          "     front.\n"
                          "  1  Another Podium holds this desktop but did not answer.\n"
                          "  2  The command line could not be used: an unknown option, or a --data folder\n"
                          "     that is missing or not writable.\n");
}
