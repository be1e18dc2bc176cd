// The inputs every engine benchmark converts (ordinary values of both
// directions, with the point as separator) and the loop that converts them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"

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

using Conversion = void (*)(std::string_view, std::string_view, std::string&, std::string&);

// One conversion per iteration, cycling through `pairs`, in the state the
// program runs in (start-up floating-point environment, point separator).
template <std::size_t N>
void ConvertEach(benchmark::State& state, const Pair (&pairs)[N], Conversion convert)
{
    conversor::InitFloatingPoint();
    conversor::SetDecimalSeparator('.');
    std::string first, second;
    std::size_t i = 0;
    for (auto _ : state) {
        const Pair& p = pairs[i++ % N];
        convert(p.a, p.b, first, second);
        benchmark::DoNotOptimize(first.data());
        benchmark::DoNotOptimize(second.data());
    }
}

}  // namespace bench
