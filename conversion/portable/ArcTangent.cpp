// ArcTangent (FPATAN of a quotient) of the portable backend.
// For now: MPFR evaluates it.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

Extended ArcTangent(Extended quotient) { return detail::ArcTangentByMpfr(quotient); }

CONVERSOR_BACKEND_END
}  // namespace conversor
