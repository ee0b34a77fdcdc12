#include "app/toolbar_window.h"
#include "app/window_creation.h"
#include "shell/window_set.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Podium"));
    // The toolbar is the main window; tool windows closing must not end the
    // program, only the exit confirmation or the toolbar itself do.
    QApplication::setQuitOnLastWindowClosed(false);
    // Podium speaks Chinese throughout, so Qt's own dialogs and message box
    // buttons should too.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    CreateWindowSet();
    // The toolbar appears once the event loop runs, as the main window does.
    QTimer::singleShot(0, Main_Frm, [] { Main_Frm->Show(); });
    app.exec();
    DestroyWindowSet();
    return 0;
}
