// Turning a raised fault flag into the error of the conversion step.
#pragma once

#include "conversion/Extended.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

[[noreturn]] void ThrowFault(Fault fault);

// Ends the step: if one of the three faults arose in it, its error is
// raised and no later step runs.
inline void EndOfStep()
{
    if (const Fault fault = PendingFault(); fault != Fault::None) ThrowFault(fault);
}

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor
