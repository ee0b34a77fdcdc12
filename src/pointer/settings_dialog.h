#pragma once

#include "app/podium_window.h"

#include <QStringList>

class QPlainTextEdit;

// Settings dialog: pointer kind and styles, doodle pen, name list, class mode.
class Tjbset_frm : public PodiumWindow {
    Q_OBJECT
public:
    Tjbset_frm();

    // The class name list, held here for the whole run.
    QPlainTextEdit *Memo1 = nullptr;

    // The list's real lines, as the file holds them (a line the editor wraps
    // on screen is still one line); a final empty line after the last line
    // break is not counted. The roll call reads names from here.
    QStringList NameListLines() const;
};
