// One conversion each way on each arithmetic backend this build has, side
// by side: ToPolar/x87 next to ToPolar/mpfr. Each backend is reached
// through its engine (conversion/Engine.h), by the same indirect call for
// both, so the figures compare the arithmetic alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchInputs.h"
#include "conversion/Engine.h"

int main(int argc, char** argv)
{
    for (const char* name : {"x87", "portable", "reference"}) {
        const conversor::Engine* engine = conversor::FindEngine(name);
        if (engine == nullptr) continue;
        benchmark::RegisterBenchmark((std::string("ToPolar/") + name).c_str(), [engine](benchmark::State& state) {
            bench::ConvertEach(state, bench::kRectangular, engine->rectangularAPolar);
        });
        benchmark::RegisterBenchmark((std::string("ToRectangular/") + name).c_str(), [engine](benchmark::State& state) {
            bench::ConvertEach(state, bench::kPolar, engine->polarARectangular);
        });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
