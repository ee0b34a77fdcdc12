// manpage PROGRAM SUMMARY OUT
// Writes the manual page of PROGRAM from what `PROGRAM --help` and
// `PROGRAM --version` print, so the page never drifts from the program. The
// help text is read as: a "Usage:" line, paragraphs of description, then
// sections whose title line ends in a colon. Inside a section a line of two
// spaces, a tag and at least two more spaces starts a tagged entry (an
// option, an exit status); more deeply indented lines continue it.
#include "artgen_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

namespace {

QString runFor(const QString &program, const QString &option)
{
    QProcess p;
    p.start(program, {option});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text as roff shows it: backslashes and leading dots escaped, and the
// hyphens of options and negative numbers as minus signs.
QString roff(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            out += QStringLiteral("\\e");
        } else if (c == u'-' && (i == 0 || text[i - 1].isSpace() || text[i - 1] == u'-' || text[i - 1] == u'[' ||
                                 text[i - 1] == u'(' || text[i - 1] == u',')) {
            out += QStringLiteral("\\-");
        } else {
            out += c;
        }
    }
    if (out.startsWith(u'.') || out.startsWith(u'\''))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

int writeManPage(const QStringList &args)
{
    if (args.size() != 3) {
        std::fprintf(stderr, "manpage: PROGRAM SUMMARY OUT\n");
        return 2;
    }
    const QString program = args[0];
    const QString name = QFileInfo(program).baseName();
    const QString help = runFor(program, QStringLiteral("--help"));
    const QString version = runFor(program, QStringLiteral("--version")).trimmed();
    if (help.isEmpty() || version.isEmpty()) {
        std::fprintf(stderr, "manpage: %s gave no help or version text\n", qPrintable(program));
        return 1;
    }

    QStringList page;
    page << QStringLiteral(".TH %1 1 \"\" \"%2\" \"User Commands\"").arg(name.toUpper(), version);
    page << QStringLiteral(".SH NAME") << QStringLiteral("%1 \\- %2").arg(name, roff(args[1]));

    static const QRegularExpression entry(QStringLiteral("^  (\\S.*?)  +(\\S.*)$"));
    bool inSection = false;
    bool paragraphOpen = false;
    for (const QString &line : help.split(u'\n')) {
        if (line.startsWith(QLatin1String("Usage: "))) {
            page << QStringLiteral(".SH SYNOPSIS");
            const QString rest = line.mid(7).trimmed();
            const qsizetype space = rest.indexOf(u' ');
            page << QStringLiteral(".B %1").arg(space < 0 ? rest : rest.left(space));
            if (space >= 0)
                page << roff(rest.mid(space + 1));
            page << QStringLiteral(".SH DESCRIPTION");
            paragraphOpen = true;
            continue;
        }
        if (line.trimmed().isEmpty()) {
            paragraphOpen = false;
            continue;
        }
        if (!line.startsWith(u' ') && line.endsWith(u':')) {
            page << QStringLiteral(".SH %1").arg(line.chopped(1).toUpper());
            inSection = true;
            paragraphOpen = true;
            continue;
        }
        const QRegularExpressionMatch m = entry.match(line);
        if (inSection && m.hasMatch()) {
            page << QStringLiteral(".TP") << QStringLiteral(".B %1").arg(roff(m.captured(1))) << roff(m.captured(2));
            paragraphOpen = true;
            continue;
        }
        if (!paragraphOpen) {
            page << QStringLiteral(".PP");
            paragraphOpen = true;
        }
        page << roff(line.trimmed());
    }

    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "manpage: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    out.write(page.join(u'\n').toUtf8() + '\n');
    return 0;
}

} // namespace

PODIUM_ART_GENERATOR(manpage, writeManPage);
