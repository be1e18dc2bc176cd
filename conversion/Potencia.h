// The power function of the modulus, for callers inside an ArithmeticScope.
#pragma once

#include "conversion/Extended.h"

namespace conversor::detail {

// base^exponente = exp(exponente * ln base), each step rounded to Extended,
// then rounded to binary64. Raises the fault of a failing step.
Binary64 PotenciaEnCurso(Binary32 base, Binary32 exponente);

}  // namespace conversor::detail
