#include "conversion/Faults.h"

#include "conversion/Exceptions.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

void ThrowFault(Fault fault)
{
    // The caller's ArithmeticScope clears the flags and restores the
    // environment while the error unwinds, so the next conversion starts
    // as the first did.
    switch (fault) {
    case Fault::ZeroDivide: throw EZeroDivide();
    case Fault::Overflow: throw EOverflow();
    case Fault::InvalidOperation:
    case Fault::None: break;
    }
    throw EInvalidOp();
}

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor
