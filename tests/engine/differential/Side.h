// One conversion on one backend, reduced to what the differential test
// compares: the two texts or the error, and the eight working values.
//
// The engine's names live in an inline namespace per backend and the
// headers open the one their translation unit is compiled for, so each
// backend is reached from a file of its own (X87Side.cpp, MpfrSide.cpp)
// through the plain functions below.
#pragma once

#include <string>
#include <string_view>

namespace differential {

enum class Direction { ToPolar, ToRectangular };

struct Working {
    float coordX, coordY;
    double moduloOut, anguloOut;
    float moduloIn;
    double anguloIn, xOut, yOut;
};

struct Outcome {
    std::string first, second;  // "(untouched)" after an error
    std::string error;          // class and message; empty for none
    Working working;            // as left by the run, also after an error
};

Outcome RunX87(Direction direction, std::string_view a, std::string_view b);
Outcome RunMpfr(Direction direction, std::string_view a, std::string_view b);

}  // namespace differential
