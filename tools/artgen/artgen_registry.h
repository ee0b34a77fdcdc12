#pragma once

#include <QStringList>

#include <functional>

// A generator takes its command-line arguments (after the command name) and
// writes its output file; it returns 0 on success and prints why otherwise.
using ArtGenerator = std::function<int(const QStringList &args)>;

bool registerArtGenerator(const char *command, ArtGenerator generator);

// Registers a generator at start-up, from any file of the tool:
//   PODIUM_ART_GENERATOR(cursor, [](const QStringList &args) { ... });
#define PODIUM_ART_GENERATOR(name, fn) static const bool podium_art_generator_##name = registerArtGenerator(#name, fn)
