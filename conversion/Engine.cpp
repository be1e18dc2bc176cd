// The engine of the backend this file is compiled for: its functions are
// the ones of that backend's inline namespace.
#include "conversion/Engine.h"

namespace conversor {
namespace {

std::unique_ptr<AnyBatch> NewBatch() { return std::make_unique<ConversionBatch>(); }

constexpr Engine kEngine{
    CONVERSOR_BACKEND_NAME, ConvertirRectangularAPolar, ConvertirPolarARectangular, NewBatch, CurrentWorkingValues,
};

}  // namespace

#if defined(CONVERSOR_BACKEND_MPFR)
const Engine& detail::MpfrEngine() noexcept { return kEngine; }
#else
const Engine& detail::X87Engine() noexcept { return kEngine; }
#endif

}  // namespace conversor
