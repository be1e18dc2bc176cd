// The floating-point environment the program starts in.
#pragma once

namespace conversor {

// Start-up: empties the x87 register stack, clears its flags and loads the
// start-up control word (64-bit significand, round to nearest). Faults are
// detected by testing the flags after each step, so every exception stays
// masked and no signal is ever raised.
void InitFloatingPoint() noexcept;

}  // namespace conversor
