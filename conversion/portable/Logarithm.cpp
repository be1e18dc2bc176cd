// YLog2X (FYL2X) of the portable backend.
// For now: MPFR evaluates it.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

Extended YLog2X(Extended y, Extended x) { return detail::YLog2XByMpfr(y, x); }

CONVERSOR_BACKEND_END
}  // namespace conversor
