// The floating-point state a caller can see, for the tests that check that
// the engine leaves it as found, and a way to put the unit into a caller's
// state. Header-only: the fuzz build compiles it with its own compiler.
#pragma once

#include <cfenv>
#include <cstdint>

namespace conversor::test_support {

#if defined(__i386__) || defined(__x86_64__)
// The x87 control word, status word (flags and stack top; the condition
// codes C0..C3 are scratch), tag word, and the SSE control and status.
struct FloatState {
    std::uint16_t control, status, tags;
    std::uint32_t mxcsr;
    bool operator==(const FloatState&) const = default;
};

// The x87 environment as FNSTENV and FLDENV lay it out in 32-bit mode.
struct X87Environment {
    std::uint32_t control, status, tags, rest[4];
};

inline FloatState Snapshot()
{
    // FNSTENV masks every exception as a side effect, so FLDENV puts the
    // environment straight back.
    X87Environment environment;
    FloatState state;
    __asm__ volatile("fnstenv %0\n\tfldenv %0" : "+m"(environment) : : "memory");
    __asm__ volatile("stmxcsr %0" : "=m"(state.mxcsr) : : "memory");
    state.control = static_cast<std::uint16_t>(environment.control);
    state.status = static_cast<std::uint16_t>(environment.status) & ~0x4700;
    state.tags = static_cast<std::uint16_t>(environment.tags);
    return state;
}

// Puts the x87 unit into a caller's state: an empty register stack, a
// control word and a set of exception flags (only flags whose exception the
// control word masks, so that nothing is pending), and the SSE unit into a
// given MXCSR.
inline void Enter(std::uint16_t control, std::uint16_t flags, std::uint32_t mxcsr)
{
    X87Environment environment;
    __asm__ volatile("fninit\n\tfnstenv %0" : "=m"(environment) : : "memory");
    environment.control = 0xFFFF0000u | control;
    environment.status = 0xFFFF0000u | (flags & control & 0x3F);
    __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}
#else
// Elsewhere, what the C library shows of the unit: rounding and flags.
struct FloatState {
    int rounding, flags;
    bool operator==(const FloatState&) const = default;
};

inline FloatState Snapshot() { return {std::fegetround(), std::fetestexcept(FE_ALL_EXCEPT)}; }
#endif

}  // namespace conversor::test_support
