#pragma once

#include <functional>

// Runs a handler; an error it raises is shown in a standard error box with
// the error's message, after which the handler has stopped and the program
// goes on. Returns false when an error was reported.
bool reportErrorsOf(const std::function<void()> &handler);
