// The start-up state of the floating-point unit.
#include "conversion/FloatEnvironment.h"

#include "conversion/Extended.h"

namespace conversor {

void InitFloatingPoint() noexcept
{
    // FNINIT empties the register stack and clears every flag; then the
    // working control word: 64-bit significand, to nearest, all masked.
    const std::uint16_t control = kWorkingControlWord;
    __asm__ volatile("fninit\n\tfldcw %0" : : "m"(control) : "memory");
}

}  // namespace conversor
