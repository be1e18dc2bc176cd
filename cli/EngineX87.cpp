#include "cli/EngineAdapter.h"

std::unique_ptr<Engine> MakeX87Engine() { return std::make_unique<BackendEngine>(); }
