// The extended-arithmetic interface that the number texts and the
// conversions are written against.
//
// Three formats take part, each with its own type:
//   Extended  the 80-bit format: sign, 15-bit exponent biased by 16383 and a
//             64-bit significand with an explicit integer bit;
//   Binary32  IEEE 754 single, held in a float;
//   Binary64  IEEE 754 double, held in a double.
// Every operation below rounds its result to Extended, to nearest with ties
// to even, and raises the flags that IEEE 754 defines for it; the stores
// round once, straight from Extended, to the narrower format. Faults are
// never trapped: they are read back with PendingFault() after each step.
//
// The parser, the formatter and the conversions use nothing but this
// interface, so that another implementation of it can replace the x87 one.
// The interface is stated as the concept ExtendedArithmetic
// (conversion/ExtendedArithmetic.h), which every backend is checked against.
#pragma once

#include <cstdint>

#include "conversion/Backend.h"

namespace conversor {

// A value held in a working precision. It has no arithmetic of its own:
// every operation on it goes through Extended (FromBinary32/FromBinary64)
// and comes back through one store (StoreBinary32/StoreBinary64), so that
// it rounds exactly where the engine says. Native() gives the value to the
// callers outside the engine that need a float or a double.
template <typename T>
class StoredValue {
public:
    constexpr StoredValue() = default;
    constexpr explicit StoredValue(T value) : value_(value) {}
    // Only from T itself: a double made into a Binary32 would round unseen.
    template <typename U>
    StoredValue(U) = delete;
    constexpr T Native() const { return value_; }

private:
    T value_ = 0;
};

using Binary32 = StoredValue<float>;
using Binary64 = StoredValue<double>;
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

#if defined(CONVERSOR_BACKEND_IN_SOFTWARE)
#include "conversion/ExtendedSoftware.h"
#elif defined(__i386__) || defined(__x86_64__)
#include "conversion/ExtendedX87.h"
#else
#error "The x87 backend needs the x87 unit: link conversor_conversion_portable elsewhere"
#endif

#include "conversion/ExtendedArithmetic.h"
