#pragma once

#include "app/CommandLine.h"

// The game in a window: SDL window and GL renderer, input, sound, the frame limiter, and the
// console (the backquote overlay, --exec files and lines on stdin).
int runWindow(const CommandLine& commandLine);
