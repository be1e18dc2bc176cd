// The factories of the backends this build does not have.
#include "cli/Engine.h"

#if !defined(CONVERSOR_CLI_HAS_X87)
std::unique_ptr<Engine> MakeX87Engine() { return nullptr; }
#endif
#if !defined(CONVERSOR_CLI_HAS_MPFR)
std::unique_ptr<Engine> MakeMpfrEngine() { return nullptr; }
#endif
