// The engine chosen at run time: one value per backend built, found by its
// name, for callers that hold more than one (conversor-cli --engine, the
// test that compares the backends, their benchmark). Callers link
// conversor_engines and need no compile definition of their own. The
// desktop program calls the default backend's functions directly instead
// (Conversions.h), without the indirect call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/Conversions.h"

namespace conversor {

struct Engine {
    using Conversion = void (*)(std::string_view, std::string_view, std::string&, std::string&);

    std::string_view name;  // "x87", "portable" or "reference"
    // ConvertirRectangularAPolar and ConvertirPolarARectangular: they throw.
    Conversion rectangularAPolar;
    Conversion polarARectangular;
    // A ConversionBatch: its failures are returned.
    std::unique_ptr<AnyBatch> (*newBatch)();
    WorkingValues (*currentWorkingValues)() noexcept;
    // The function values this thread has sent to MPFR as hard cases
    // (portable backend; 0 elsewhere).
    std::uint64_t (*hardCaseCount)() noexcept;
};

// The engine of that name, or null where this build has no such backend.
const Engine* FindEngine(std::string_view name) noexcept;

namespace detail {
// Each backend's own engine, defined in that backend's compilation (and
// only there, so they are reached through FindEngine).
const Engine& X87Engine() noexcept;
const Engine& PortableEngine() noexcept;
const Engine& MpfrEngine() noexcept;
}  // namespace detail

}  // namespace conversor
