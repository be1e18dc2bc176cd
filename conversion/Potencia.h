// The power function of the modulus, for callers inside an ArithmeticScope.
#pragma once

#include "conversion/Extended.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

// base^exponente = exp(exponente * ln base), each step rounded to Extended,
// then rounded to binary64. Raises the fault of a failing step.
Binary64 PotenciaEnCurso(Binary32 base, Binary32 exponente);

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor
