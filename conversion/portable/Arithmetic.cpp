// Add, Sub, Mul, Div and Less of the portable backend.
// For now: MPFR evaluates it.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

Extended Add(Extended a, Extended b) { return detail::AddByMpfr(a, b); }
Extended Sub(Extended a, Extended b) { return detail::SubByMpfr(a, b); }
Extended Mul(Extended a, Extended b) { return detail::MulByMpfr(a, b); }
Extended Div(Extended a, Extended b) { return detail::DivByMpfr(a, b); }
bool Less(Extended a, Extended b) { return detail::LessByMpfr(a, b); }

CONVERSOR_BACKEND_END
}  // namespace conversor
