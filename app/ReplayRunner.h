#pragma once

#include "app/CommandLine.h"

// --replay FILE: runs a recording again, headless, in a temporary data folder filled from the
// recording: the same seed, first scene, frame times, console lines and device input, and
// compares the game state after every frame with the recorded hashes. Prints the verdict;
// exits 0 when every frame matches, 1 at the first frame that differs (naming it, its second
// and the parts of the state that differ), 2 when the recording cannot be read.
int runReplay(const CommandLine& commandLine);
