#pragma once

#include "app/CommandLine.h"

// The same game with no window, GPU or sound device, driven by console commands on stdin
// (and --exec files); time passes only through step, run and load.
int runHeadless(const CommandLine& commandLine);
