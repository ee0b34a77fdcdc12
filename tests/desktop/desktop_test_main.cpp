// Starts the virtual desktop, then Qt on it, then the tests.
#include "desktop_session.h"
#include "virtual_desktop.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>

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
    }
    // Listing tests must not need a desktop.
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("--gtest_list_tests"))
            return RUN_ALL_TESTS();
    }
    if (!desktop::startVirtualDesktop()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        desktop::stopVirtualDesktop();
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    desktop::setProblemReporter([](const QString &problem) { ADD_FAILURE() << qPrintable(problem); });
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    desktop::stopVirtualDesktop();
    return result;
}
