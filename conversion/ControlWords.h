// The x87 control words the program sets, named once for the engine, its
// start-up and the tests that put the unit into a caller's state.
#pragma once

#include <cstdint>

namespace conversor {

// The control word of a conversion and of the program from start-up:
// 0x1332 (64-bit significand, to nearest, invalid, division by zero and
// overflow unmasked) with those three fault masks set as well, because
// faults are found by testing the flags and nothing may trap.
inline constexpr std::uint16_t kWorkingControlWord = 0x133F;

// The control word the ABI starts a program with: 64-bit significand, to
// nearest, every exception masked.
inline constexpr std::uint16_t kAbiControlWord = 0x037F;

}  // namespace conversor
