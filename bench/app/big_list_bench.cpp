// Start-up and the settings dialog with a 52 MB class list (3 million
// lines), on the real program and its own virtual desktop. Reports how long
// the toolbar takes to appear, how long the settings dialog takes to open
// (three times: the first opening may still wait for the list), and the
// program's peak resident memory.
//
// Goals: toolbar under 1 s, dialog under 2 s, peak memory under 300 MB. The
// exit code is 0 when all are met.
//
//   build/bench/big_list_bench
#include "desktop_session.h"
#include "shell/window_roles.h"
#include "toolbar_map.h"
#include "virtual_desktop.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

using namespace desktop;

namespace {
const QPoint kSettingsButton = toolbar::kSettings;

QByteArray bigList()
{
    QByteArray list;
    list.reserve(53 * 1024 * 1024);
    const char *headers[] = {"\xE7\xAC\xAC\xE4\xB8\x80\xE7\xBB\x84", "\xE7\xAC\xAC\xE4\xBA\x8C\xE7\xBB\x84",
                             "\xE7\xAC\xAC\xE4\xB8\x89\xE7\xBB\x84"}; // 第一组, 第二组, 第三组
    for (int group = 0; group < 3; ++group) {
        list += QByteArray(headers[group]) + "\r\n";
        for (int i = 0; i < 1000000; ++i)
            list +=
                "\xE5\xAD\xA6\xE7\x94\x9F" + QByteArray::number(group * 1000000 + i) + "\xE5\x8F\xB7\r\n"; // 学生…号
    }
    return list;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("PODIUM_BIN_DIR"))
        qputenv("PODIUM_BIN_DIR", PODIUM_BIN_DIR_DEFAULT);
    // Podium is started here rather than by runPodiumOnDesktop: the time to
    // its toolbar is the figure.
    return runOnDesktop(
        [&] { return std::make_unique<QGuiApplication>(argc, argv); },
        [] {
            PodiumRun podium;
            const QByteArray list = bigList();
            podium.writeDataFile(QStringLiteral("名单.txt"), list);
            std::printf("class list: %.1f MB\n", double(list.size()) / 1048576.0);

            QElapsedTimer timer;
            timer.start();
            podium.launch();
            const bool up = waitUntil([] { return isVisible(windowRole::kToolbar); }, 60000);
            const qint64 toolbarMs = timer.elapsed();
            std::printf("toolbar after %lld ms%s\n", toolbarMs, up ? "" : " (never came)");

            qint64 worstDialogMs = 0;
            for (int i = 0; i < 3 && up; ++i) {
                pause(500);
                timer.restart();
                click(kSettingsButton);
                const bool open = waitUntil([] { return isVisible(windowRole::kSettingsDialog); }, 60000);
                const qint64 ms = timer.elapsed();
                worstDialogMs = qMax(worstDialogMs, ms);
                std::printf("settings dialog opened after %lld ms%s\n", ms, open ? "" : " (never came)");
                pause(500);
                // Closed with the window manager's close key: no save.
                key(QStringLiteral("alt+F4"));
                waitUntil([] { return isVisible(windowRole::kToolbar); }, 60000);
            }
            const qint64 peakKb = podium.memoryKb("VmHWM");
            std::printf("peak resident memory: %lld MB\n", peakKb / 1024);
            podium.stop();
            const bool met = up && toolbarMs < 1000 && worstDialogMs < 2000 && peakKb >= 0 && peakKb < 300 * 1024;
            std::printf("%s\n", met ? "goals met" : "goals missed");
            return met ? 0 : 3;
        });
}
