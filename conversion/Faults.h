// Turning a raised fault flag into the failure of the conversion step.
#pragma once

#include "conversion/Exceptions.h"
#include "conversion/Extended.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

constexpr Failure FailureOf(Fault fault)
{
    switch (fault) {
    case Fault::InvalidOperation: return Failure::InvalidOperation;
    case Fault::ZeroDivide: return Failure::ZeroDivide;
    case Fault::Overflow: return Failure::Overflow;
    case Fault::None: break;
    }
    return Failure::None;
}

// Ends the step: the failure of a fault that arose in it, or None. The
// caller returns it at once, so no later step runs.
inline Failure EndOfStep() { return FailureOf(PendingFault()); }

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor
