#pragma once

#include <cstdio>
#include <cstdlib>

// A property of the code under test that the input broke: stops the fuzzer,
// which keeps the input.
inline void fuzzCheck(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}
