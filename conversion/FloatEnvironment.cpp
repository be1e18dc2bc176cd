// The start-up state of the floating-point unit.
#include "conversion/FloatEnvironment.h"

#include <cstdint>

namespace conversor {

void InitFloatingPoint() noexcept
{
#if defined(__i386__) || defined(__x86_64__)
    // FNINIT empties the register stack and clears every flag; then the
    // working control word: 64-bit significand, to nearest, and all six
    // exceptions masked (faults are found by testing the flags).
    const std::uint16_t control = 0x133F;
    __asm__ volatile("fninit\n\tfldcw %0" : : "m"(control) : "memory");
#endif
}

}  // namespace conversor
