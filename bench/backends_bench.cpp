// One conversion each way on each arithmetic backend, side by side.
//
// This file is compiled twice into one program: once as it is (the x87
// backend) and once with CONVERSOR_BACKEND_MPFR (the MPFR backend). In each
// compilation the engine's names mean that compilation's backend, and the
// benchmarks register under the backend's name, so one run shows
// ToPolar/x87 next to ToPolar/mpfr. Only the x87 compilation has main().
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchInputs.h"
#include "conversion/Conversions.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/FloatEnvironment.h"

#define CONVERSOR_BENCH_STRING(x) #x
#define CONVERSOR_BENCH_NAME(direction, backend) direction "/" CONVERSOR_BENCH_STRING(backend)

namespace {

using bench::kPolar;
using bench::kRectangular;

void ToPolar(benchmark::State& state)
{
    bench::ConvertEach(state, kRectangular, conversor::ConvertirRectangularAPolar);
}
BENCHMARK(ToPolar)->Name(CONVERSOR_BENCH_NAME("ToPolar", CONVERSOR_BACKEND));

void ToRectangular(benchmark::State& state)
{
    bench::ConvertEach(state, kPolar, conversor::ConvertirPolarARectangular);
}
BENCHMARK(ToRectangular)->Name(CONVERSOR_BENCH_NAME("ToRectangular", CONVERSOR_BACKEND));

}  // namespace

#if !defined(CONVERSOR_BACKEND_MPFR)
BENCHMARK_MAIN();
#endif
