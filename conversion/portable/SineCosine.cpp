// Sine and Cosine (FSIN, FCOS) of the portable backend.
// For now: MPFR evaluates it.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

Extended Sine(Extended a) { return detail::SineByMpfr(a); }
Extended Cosine(Extended a) { return detail::CosineByMpfr(a); }

CONVERSOR_BACKEND_END
}  // namespace conversor
