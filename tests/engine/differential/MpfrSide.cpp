// The differential test's view of the MPFR backend: compiled with
// CONVERSOR_BACKEND_MPFR, so the engine's names below are MPFR's.
#include "tests/engine/differential/Run.h"

namespace differential {

Outcome RunMpfr(Direction direction, std::string_view a, std::string_view b)
{
    static_assert(std::is_same_v<conversor::WorkingValues, conversor::mpfr::WorkingValues>);
    return Run(direction, a, b);
}

}  // namespace differential
