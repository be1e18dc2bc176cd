// The power function of the modulus, for callers inside an ArithmeticScope.
#pragma once

#include "conversion/Exceptions.h"
#include "conversion/Extended.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

// base^exponente = exp(exponente * ln base), each step rounded to Extended,
// then rounded to binary64 into `result`. Returns the failure of a failing
// step (result untouched), else None.
Failure PotenciaEnCurso(Binary32 base, Binary32 exponente, Binary64& result);

// The same value in Extended, before the store, without a test of the
// flags between the steps: for callers that test them once afterwards.
Extended PotenciaUnchecked(Binary32 base, Binary32 exponente);

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor
