// Compiled with CONVERSOR_BACKEND_MPFR, so the engine's names are MPFR's.
#include "cli/EngineAdapter.h"

std::unique_ptr<Engine> MakeMpfrEngine() { return std::make_unique<BackendEngine>(); }
