#pragma once
// A record of the program's start-up for whoever times it from outside (the start-up benchmark):
// when the environment variable LUMARIN_STARTUP_TRACE names a file, the program appends one line
// to it as each start-up step ends, and one for every painting of the main window once the data
// file's contents are shown. Each line reads
//
//     <step> <monotonic ms> <processor ms> <minor page faults>
//
// with the step's name without blanks ("main", "application", "splash", "globals", "window_made",
// "window_loaded", "window_shown", "file_opened", "file_set_up", then "painted" after each batch of
// paint events has been delivered and flushed). The clock is the machine's monotonic clock, which
// the timing process reads too. Without the variable nothing is recorded and nothing is installed.
namespace startupTrace {

// Reads the variable once and records "main"; a no-op without it.
void begin();
// Records one step (the name's blanks become underscores); "file set up" also starts recording
// the main window's paintings.
void step(const char* name);
// Whether a trace is being written.
bool active();

} // namespace startupTrace
