// The start-up state of the floating-point unit.
#include "conversion/FloatEnvironment.h"

#include <cstdint>

#include "conversion/ControlWords.h"

namespace conversor {

void InitFloatingPoint() noexcept
{
#if defined(__i386__) || defined(__x86_64__)
    // FNINIT empties the register stack and clears every flag; then the
    // control word every conversion runs with, so that a conversion need
    // not load its own.
    const std::uint16_t control = kWorkingControlWord;
    __asm__ volatile("fninit\n\tfldcw %0" : : "m"(control) : "memory");
#endif
}

}  // namespace conversor
