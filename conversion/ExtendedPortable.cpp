// The portable backend: the extended arithmetic without the x87 unit, fast.
//
// The basic operations round in integer arithmetic (conversion/portable/
// Arithmetic.cpp). The five functions are evaluated in 128-bit fixed point
// with a proven error bound; when that bound cannot decide the rounding to
// 64 bits (a hard case, rare) MPFR evaluates them (Ziv's strategy), so
// every result is the one the reference backend gives.
#include "conversion/Extended.h"

#include "conversion/portable/Rounding.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

// This backend provides the whole interface the engine is written against.
static_assert(ExtendedArithmetic<Extended, ArithmeticScope>);

namespace {
constinit thread_local std::uint64_t hardCases = 0;
}  // namespace

void detail::CountHardCase() noexcept { ++hardCases; }
std::uint64_t HardCaseCount() noexcept { return hardCases; }

CONVERSOR_BACKEND_END
}  // namespace conversor
