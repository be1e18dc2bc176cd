// One conversion on one backend, reduced to what the differential test and
// engine_corpus compare: the two texts or the error, and the eight working
// values the run left.
#pragma once

#include <string_view>

#include "conversion/Engine.h"
#include "tests/support/Outcome.h"

namespace differential {

enum class Direction { ToPolar, ToRectangular };

struct Outcome : conversor::test::Outcome {
    conversor::WorkingValues working;  // as left by the run, also after an error
};

inline Outcome RunOn(const conversor::Engine& engine, Direction direction, std::string_view a, std::string_view b)
{
    const auto convert = direction == Direction::ToPolar ? engine.RectangularToPolar : engine.PolarToRectangular;
    Outcome outcome{conversor::test::Capture(convert, a, b), {}};
    outcome.working = engine.CurrentWorkingValues();
    return outcome;
}

// The engine of that name: the programs that call this are built only
// where their backends are.
inline const conversor::Engine& Backend(std::string_view name) { return *conversor::FindEngine(name); }

}  // namespace differential
