// The reference backend: every operation of the extended arithmetic on
// MPFR, correctly rounded (conversion/MpfrFunctions.cpp). It is slow, and
// simple enough to trust: the x87 and the portable backends are tested
// against it.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

// This backend provides the whole interface the engine is written against.
static_assert(ExtendedArithmetic<Extended, ArithmeticScope>);

Extended Add(Extended a, Extended b) { return detail::AddByMpfr(a, b); }
Extended Sub(Extended a, Extended b) { return detail::SubByMpfr(a, b); }
Extended Mul(Extended a, Extended b) { return detail::MulByMpfr(a, b); }
Extended Div(Extended a, Extended b) { return detail::DivByMpfr(a, b); }
bool Less(Extended a, Extended b) { return detail::LessByMpfr(a, b); }

Extended Sine(Extended a) { return detail::SineByMpfr(a); }
Extended Cosine(Extended a) { return detail::CosineByMpfr(a); }
Extended ArcTangent(Extended quotient) { return detail::ArcTangentByMpfr(quotient); }
Extended YLog2X(Extended y, Extended x) { return detail::YLog2XByMpfr(y, x); }
Extended TwoToXMinusOne(Extended f) { return detail::TwoToXMinusOneByMpfr(f); }

std::uint64_t HardCaseCount() noexcept { return 0; }

CONVERSOR_BACKEND_END
}  // namespace conversor
