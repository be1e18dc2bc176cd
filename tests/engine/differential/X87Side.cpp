// The differential test's view of the x87 backend.
#include "tests/engine/differential/Run.h"

namespace differential {

Outcome RunX87(Direction direction, std::string_view a, std::string_view b)
{
    static_assert(std::is_same_v<conversor::WorkingValues, conversor::x87::WorkingValues>);
    return Run(direction, a, b);
}

}  // namespace differential
