// Starts the virtual desktop, then Qt on it, then the tests.
#include "desktop_session.h"
#include "virtual_desktop.h"

#include <QGuiApplication>
#ifdef PODIUM_DESKTOP_WIDGETS
#include <QApplication>
#endif

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The window manager and screens a test was registered for.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--podium-wm="))
            qputenv("PODIUM_WM", arg.mid(int(qstrlen("--podium-wm="))));
        if (arg == "--podium-two-screens")
            qputenv("PODIUM_TWO_SCREENS", "1");
        if (arg == "--podium-panel")
            qputenv("PODIUM_PANEL", "1");
        if (arg == "--podium-no-compositor")
            qputenv("PODIUM_NO_COMPOSITOR", "1");
    }
    // Listing tests must not need a desktop.
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("--gtest_list_tests"))
            return RUN_ALL_TESTS();
    }
    desktop::setProblemReporter([](const QString &problem) { ADD_FAILURE() << qPrintable(problem); });
#ifdef PODIUM_DESKTOP_WIDGETS
    // Tests that make Podium's windows in their own process, on the desktop.
    using Application = QApplication;
#else
    using Application = QGuiApplication;
#endif
    return desktop::runOnDesktop([&] { return std::make_unique<Application>(argc, argv); },
                                 [] { return RUN_ALL_TESTS(); });
}
