// The power function of the modulus, written once for both ways of
// checking faults (conversion/Faults.h).
//
// Method: ln b = ln 2 * log2 b (FYL2X with the Extended ln 2); p = ln b * y;
// then exp p = 2^t with t = p * log2 e, split as n = nearest integer of t and
// f = t - n (exact, |f| <= 1/2), computed as (F2XM1(f) + 1) scaled by 2^n
// (FSCALE). Each of FYL2X and F2XM1 is within about 1 ulp of Extended; the
// rounding of t to Extended costs about |t| * 2^-64 relative, so the result
// is within a few ulp of Extended, far inside one ulp of binary64 except
// near a binary64 tie. A base of zero fails in the logarithm with division
// by zero; a negative base, with an invalid operation.
#pragma once

#include "conversion/Constants.h"
#include "conversion/Faults.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

// base^exponente = exp(exponente * ln base), each step rounded to Extended,
// then rounded to binary64 into `result`. Returns the failure of a failing
// step (result untouched), else None; under CheckAtEnd the caller tests the
// flags afterwards.
template <typename Check>
Failure PotenciaSteps(Binary32 base, Binary32 exponente, Binary64& result)
{
    const Extended logarithm = YLog2X(constants::kLn2, Extended::FromBinary32(base));
    CONVERSOR_STEP(Check::Step());
    const Extended p = Mul(logarithm, Extended::FromBinary32(exponente));
    const Extended t = Mul(p, constants::kLog2E);
    const Extended n = RoundToInteger(t);
    const Extended f = Sub(t, n);
    const Extended power = ScaleByPowerOfTwo(Add(TwoToXMinusOne(f), Extended::FromInt(1)), n);
    CONVERSOR_STEP(Check::Step());
    return Check::Store(power, result);
}

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor
