#pragma once
// The shell's routines that must go on whatever a single step meets (choosing the data file at
// start, the main window's load, closing the file, shutdown) run each step through tryStep: a step
// that fails is skipped and the next one runs.
#include "platform/runtime/Error.h"

#include <exception>

template <class F>
void tryStep(F&& f) {
    try {
        f();
    } catch (const rt::Error&) {
    } catch (const std::exception&) {
    }
}
