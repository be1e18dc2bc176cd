// One conversion each way on each arithmetic backend this build has, side
// by side: ToPolar/x87 next to ToPolar/portable and ToPolar/reference.
// Each backend is reached through its engine (conversion/Engine.h), by the
// same indirect call for all, so the figures compare the arithmetic alone.
// The counter hard_cases is the share of conversions in which the portable
// backend left a function value to MPFR.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/BenchInputs.h"
#include "conversion/Engine.h"

namespace {
// Hard cases per conversion, shown only where there were any to count.
void CountHardCases(benchmark::State& state, std::uint64_t hardCases)
{
    if (state.iterations() > 0)
        state.counters["hard_cases"] = static_cast<double>(hardCases) / static_cast<double>(state.iterations());
}
}  // namespace

int main(int argc, char** argv)
{
    for (const char* name : {"x87", "portable", "reference"}) {
        const conversor::Engine* engine = conversor::FindEngine(name);
        if (engine == nullptr) continue;
        benchmark::RegisterBenchmark((std::string("ToPolar/") + name).c_str(), [engine](benchmark::State& state) {
            const std::uint64_t before = engine->HardCaseCount();
            bench::ConvertEach(state, bench::kRectangular, engine->RectangularToPolar);
            CountHardCases(state, engine->HardCaseCount() - before);
        });
        benchmark::RegisterBenchmark((std::string("ToRectangular/") + name).c_str(), [engine](benchmark::State& state) {
            const std::uint64_t before = engine->HardCaseCount();
            bench::ConvertEach(state, bench::kPolar, engine->PolarToRectangular);
            CountHardCases(state, engine->HardCaseCount() - before);
        });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
