// The constants of the conversions, each in the format it is used in.
#pragma once

#include "conversion/Extended.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace constants {

// Degrees in pi radians, held as binary32.
inline constexpr Binary32 kDegreesInPi{180.0f};
// The exponent that makes Potencia a square root, as binary32.
inline constexpr Binary32 kOneHalf{0.5f};
// pi, ln 2 and log2 e rounded to nearest Extended: the values the unit's
// FLDPI, FLDLN2 and FLDL2E load when rounding to nearest.
inline constexpr Extended kPi = Extended::FromBits({0x4000, 0xC90FDAA22168C235});
inline constexpr Extended kLn2 = Extended::FromBits({0x3FFE, 0xB17217F7D1CF79AC});
inline constexpr Extended kLog2E = Extended::FromBits({0x3FFF, 0xB8AA3B295C17F0BC});

}  // namespace constants
CONVERSOR_BACKEND_END
}  // namespace conversor
