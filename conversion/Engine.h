// The engine chosen at run time: one value per backend built, found by its
// name, for callers that hold more than one (conversor-cli --engine, the
// test that compares the backends, their benchmark). Callers link
// conversor_engines, which links every backend built, and see none of them.
// The desktop program calls its backend's functions directly instead
// (Conversions.h), without the indirect call.
#pragma once

#include <string_view>

#include "conversion/EngineTypes.h"

namespace conversor {

// The name of the engine a user's name selects: "x87", "portable" or
// "reference", also for the former name "mpfr" (the portable engine, before
// it had a name of its own); empty for any other.
std::string_view EngineName(std::string_view name) noexcept;

// The engine a user's name selects (EngineName), or null where this build
// has no such backend or there is none of that name.
const Engine* FindEngine(std::string_view name) noexcept;

namespace detail {
// Each backend's own engine, defined in that backend's compilation (and
// only there, so they are reached through FindEngine).
const Engine& X87Engine() noexcept;
const Engine& PortableEngine() noexcept;
const Engine& ReferenceEngine() noexcept;
}  // namespace detail

}  // namespace conversor
