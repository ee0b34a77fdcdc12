#pragma once

#include <QString>

#include <functional>

// One save of both data files as the settings dialog makes it: the six keys
// of the settings file one by one, then the whole class list (about 1 MB).
// Every generation writes different values. `afterEachWrite` runs after each
// of the seven writes. Throws FileWriteError as the files do.
void saveRound(const QString &folder, int generation, const std::function<void()> &afterEachWrite = {});
