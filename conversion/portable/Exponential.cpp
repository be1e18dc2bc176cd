// TwoToXMinusOne (F2XM1) of the portable backend.
// For now: MPFR evaluates it.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

Extended TwoToXMinusOne(Extended f) { return detail::TwoToXMinusOneByMpfr(f); }

CONVERSOR_BACKEND_END
}  // namespace conversor
