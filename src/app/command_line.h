#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Podium is started from the menu without
// arguments; the options are for technicians and scripts.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString dataFolder; // --data DIR
    QString language;   // --lang zh_CN|en; empty: the saved choice or the system's
    QString error;      // what is wrong, for Action::Error
};

// Reads the arguments after the program name. Only the options below are
// known: anything else, options of the toolkit included, is an error.
CommandLine parseCommandLine(const QStringList &arguments);

// The --help text; the manual page is made from it.
QString helpText();

// "podium <version>".
QString versionText();

// The status for a command line that cannot be used.
inline constexpr int kUsageExitStatus = 2;
