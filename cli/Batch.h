// Batch mode: standard input converted line by line onto standard output.
#pragma once

#include "conversion/Engine.h"
#include "conversion/Exceptions.h"

// The subcommand: polar converts to polar, rect to rectangular.
enum class Direction { ToPolar, ToRectangular };

// Converts every line of standard input, on `jobs` threads (1: on this one
// only), and returns the exit status: 0 when every line converted, 1 when
// one failed, 2 after a read, write or out-of-memory error, which has been
// reported on standard error.
int RunBatch(const conversor::Engine& engine, Direction direction, unsigned jobs);
