// Potencia: base raised to an exponent, through a logarithm and an
// exponential.
//
// Method: ln b = ln 2 * log2 b (FYL2X with the Extended ln 2); p = ln b * y;
// then exp p = 2^t with t = p * log2 e, split as n = nearest integer of t and
// f = t - n (exact, |f| <= 1/2), computed as (F2XM1(f) + 1) scaled by 2^n
// (FSCALE). Each of FYL2X and F2XM1 is within about 1 ulp of Extended; the
// rounding of t to Extended costs about |t| * 2^-64 relative, so the result
// is within a few ulp of Extended, far inside one ulp of binary64 except
// near a binary64 tie. A base of zero fails in the logarithm with division
// by zero; a negative base, with an invalid operation.
#include "conversion/Potencia.h"

#include "conversion/Constants.h"
#include "conversion/Conversions.h"
#include "conversion/Faults.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace detail {

namespace {

// ln base, the first step.
Extended Logarithm(Binary32 base) { return YLog2X(constants::kLn2, Extended::FromBinary32(base)); }

// exp(logarithm * exponente), the second.
Extended Exponential(Extended logarithm, Binary32 exponente)
{
    const Extended p = Mul(logarithm, Extended::FromBinary32(exponente));
    const Extended t = Mul(p, constants::kLog2E);
    const Extended n = RoundToInteger(t);
    const Extended f = Sub(t, n);
    return ScaleByPowerOfTwo(Add(TwoToXMinusOne(f), Extended::FromInt(1)), n);
}

}  // namespace

Extended PotenciaUnchecked(Binary32 base, Binary32 exponente)
{
    return Exponential(Logarithm(base), exponente);
}

Failure PotenciaEnCurso(Binary32 base, Binary32 exponente, Binary64& result)
{
    const Extended logarithm = Logarithm(base);
    if (const Failure failure = EndOfStep(); failure != Failure::None) return failure;
    const Extended power = Exponential(logarithm, exponente);
    if (const Failure failure = EndOfStep(); failure != Failure::None) return failure;
    const Binary64 stored = StoreBinary64(power);
    if (const Failure failure = EndOfStep(); failure != Failure::None) return failure;
    result = stored;
    return Failure::None;
}

}  // namespace detail

double Potencia(float base, float exponente)
{
    ArithmeticScope scope;
    Binary64 result;
    if (const Failure failure = detail::PotenciaEnCurso(Binary32(base), Binary32(exponente), result);
        failure != Failure::None)
        ThrowFailure(failure, {}, {});
    return result.Native();
}

CONVERSOR_BACKEND_END
}  // namespace conversor
