// The backend's count of hard cases: function values its fast evaluation
// could not round and MPFR settled instead. The portable backend counts
// them for its benchmark; the x87 unit and the reference, which have no
// such slow path, always answer 0. Every backend defines it, so a caller
// needs no knowledge of which one it links.
#pragma once

#include <cstdint>

#include "conversion/Backend.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

// Per thread, since the program started.
std::uint64_t HardCaseCount() noexcept;

CONVERSOR_BACKEND_END
}  // namespace conversor
