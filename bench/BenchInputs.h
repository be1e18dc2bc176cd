// The inputs every engine benchmark converts: ordinary values of both
// directions, with the point as separator.
#pragma once

namespace bench {

struct Pair {
    const char *a, *b;
};

inline constexpr Pair kRectangular[] = {
    {"7.07106781186548", "7.07106781186548"}, {"3", "4"}, {"-3", "4"}, {"1", "2"},
    {"5", "12"}, {"0.1", "0"}, {"1E-30", "1"}, {"123.456", "-789.012"},
};
inline constexpr Pair kPolar[] = {
    {"10", "45.00"}, {"10", "30"}, {"2", "60"}, {"0.1", "0"},
    {"13", "67.3801350519596"}, {"10", "90"}, {"10", "1E21"}, {"123.456", "-789.012"},
};

}  // namespace bench
