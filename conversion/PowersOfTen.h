// Scaling by a power of ten.
#pragma once

#include <cstdint>

#include "conversion/Extended.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

// value * 10^n, by at most three table factors, each step rounded to
// Extended. n <= -5120 gives zero; n >= 5120 must not be passed (a text's
// exponent stops at 4999 and the formatter stays far below).
Extended ScaleByPowerOfTen(Extended value, std::int64_t n);

CONVERSOR_BACKEND_END
}  // namespace conversor
