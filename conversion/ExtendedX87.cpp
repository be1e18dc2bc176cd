// Saving and restoring the x87 and SSE state around a conversion.
#include "conversion/Extended.h"
#include "conversion/HardCases.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

// This backend provides the whole interface the engine is written against.
static_assert(ExtendedArithmetic<Extended, ArithmeticScope>);

// The unit rounds every function value itself: there is no slow path.
std::uint64_t HardCaseCount() noexcept { return 0; }

namespace {

constexpr std::uint16_t kExceptionFlags = 0x003F;

}  // namespace

// Out of line on purpose: at a call the ABI leaves the x87 register stack
// empty, so the environment saved and restored here never captures a value
// of the conversion in flight.
__attribute__((noinline)) ArithmeticScope::ArithmeticScope() noexcept
{
    __asm__ volatile("fnstcw %0" : "=m"(callerControl_));
    __asm__ volatile("fnstsw %0" : "=m"(callerStatus_));
    __asm__ volatile("stmxcsr %0" : "=m"(callerMxcsr_));
    if (callerStatus_ & kExceptionFlags) {
        // Flags can only be put back with FLDENV, so keep the whole
        // environment; this is the rare path (a caller with flags up).
        __asm__ volatile("fnstenv %0" : "=m"(callerEnvironment_));
    }
    // FLDCW and FNCLEX are slow microcoded instructions: skip them when the
    // caller's state already is what a conversion needs, as it is in this
    // program after start-up.
    if (callerStatus_ & kExceptionFlags) __asm__ volatile("fnclex" : : : "memory");
    if (callerControl_ != kWorkingControlWord) {
        const std::uint16_t working = kWorkingControlWord;
        __asm__ volatile("fldcw %0" : : "m"(working) : "memory");
    }
}

__attribute__((noinline)) ArithmeticScope::~ArithmeticScope()
{
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=m"(status) : : "memory");
    if (callerStatus_ & kExceptionFlags) {
        __asm__ volatile("fldenv %0" : : "m"(callerEnvironment_) : "memory");
    } else {
        // Inexact is up after almost any conversion.
        if (status & kExceptionFlags) __asm__ volatile("fnclex" : : : "memory");
        if (callerControl_ != kWorkingControlWord)
            __asm__ volatile("fldcw %0" : : "m"(callerControl_) : "memory");
    }
    std::uint32_t mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    if (mxcsr != callerMxcsr_)
        __asm__ volatile("ldmxcsr %0" : : "m"(callerMxcsr_) : "memory");
}

CONVERSOR_BACKEND_END
}  // namespace conversor
