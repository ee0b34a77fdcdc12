// Saves both data files once, for the kill test: says "saving" on its
// output, then saves (see save_round.h). Usage: save_child <folder> <generation>
#include "save_round.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    try {
        saveRound(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]).toInt());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
