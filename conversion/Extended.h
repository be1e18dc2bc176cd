// The extended-arithmetic interface that the number texts and the
// conversions are written against.
//
// Three formats take part, each with its own type:
//   Extended  the 80-bit format: sign, 15-bit exponent biased by 16383 and a
//             64-bit significand with an explicit integer bit;
//   Binary32  IEEE 754 single (float);
//   Binary64  IEEE 754 double.
// Every operation below rounds its result to Extended, to nearest with ties
// to even, and raises the flags that IEEE 754 defines for it; the stores
// round once, straight from Extended, to the narrower format. Faults are
// never trapped: they are read back with PendingFault() after each step.
//
// The parser, the formatter and the conversions use nothing but this
// interface, so that another implementation of it can replace the x87 one.
#pragma once

#include <cstdint>

#include "conversion/Backend.h"

namespace conversor {

using Binary32 = float;
using Binary64 = double;
static_assert(sizeof(Binary32) == 4 && sizeof(Binary64) == 8);

// The raw fields of an Extended value.
struct ExtendedBits {
    std::uint16_t signAndExponent;  // sign in bit 15, biased exponent below
    std::uint64_t significand;      // integer bit in bit 63
};

// The three faults that end a conversion, in the order in which they are
// reported when more than one flag is up.
enum class Fault { None, InvalidOperation, ZeroDivide, Overflow };

}  // namespace conversor

#if defined(CONVERSOR_BACKEND_MPFR)
#include "conversion/ExtendedMpfr.h"
#elif defined(__i386__) || defined(__x86_64__)
#include "conversion/ExtendedX87.h"
#else
#error "Without the x87 unit the engine needs its MPFR backend (CONVERSOR_BACKEND_MPFR)"
#endif
