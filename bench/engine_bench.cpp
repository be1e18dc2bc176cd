// One conversion each way, against the plain double pipeline a user would
// otherwise write on the same inputs: strtod, then hypot and atan2 (or cos
// and sin), then snprintf "%.15g" for each result.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchInputs.h"
#include "conversion/Conversions.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"

namespace {

using bench::Pair;
using bench::kPolar;
using bench::kRectangular;
constexpr double kDegrees = 57.29577951308232;

void ConversorToPolar(benchmark::State& state)
{
    bench::ConvertEach(state, kRectangular, conversor::ConvertirRectangularAPolar);
}
BENCHMARK(ConversorToPolar);

void DoublePipelineToPolar(benchmark::State& state)
{
    char modulus[32], angle[32];
    std::size_t i = 0;
    for (auto _ : state) {
        const Pair& p = kRectangular[i++ % std::size(kRectangular)];
        const double x = std::strtod(p.a, nullptr);
        const double y = std::strtod(p.b, nullptr);
        std::snprintf(modulus, sizeof modulus, "%.15g", std::hypot(x, y));
        std::snprintf(angle, sizeof angle, "%.15g", std::atan2(y, x) * kDegrees);
        benchmark::DoNotOptimize(modulus);
        benchmark::DoNotOptimize(angle);
    }
}
BENCHMARK(DoublePipelineToPolar);

void ConversorToRectangular(benchmark::State& state)
{
    bench::ConvertEach(state, kPolar, conversor::ConvertirPolarARectangular);
}
BENCHMARK(ConversorToRectangular);

void DoublePipelineToRectangular(benchmark::State& state)
{
    char x[32], y[32];
    std::size_t i = 0;
    for (auto _ : state) {
        const Pair& p = kPolar[i++ % std::size(kPolar)];
        const double modulus = std::strtod(p.a, nullptr);
        const double radians = std::strtod(p.b, nullptr) / kDegrees;
        std::snprintf(x, sizeof x, "%.15g", modulus * std::cos(radians));
        std::snprintf(y, sizeof y, "%.15g", modulus * std::sin(radians));
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(DoublePipelineToRectangular);

}  // namespace

BENCHMARK_MAIN();
