#include "pointer/settings_dialog.h"

#include <QPlainTextEdit>

Tjbset_frm::Tjbset_frm() : PodiumWindow(QStringLiteral("jbset_frm"), kOnTopToolFlags)
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
}

QStringList Tjbset_frm::NameListLines() const
{
    QStringList lines = Memo1->toPlainText().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
