// The engine of the backend this file is compiled for: its functions are
// the ones of that backend's inline namespace.
#include "conversion/Engine.h"

#include "conversion/Conversions.h"
#include "conversion/HardCases.h"

namespace conversor {
namespace {

std::unique_ptr<AnyBatch> NewBatch() { return std::make_unique<ConversionBatch>(); }

constexpr Engine kEngine{
    CONVERSOR_BACKEND_NAME, ConvertirRectangularAPolar, ConvertirPolarARectangular, NewBatch, CurrentWorkingValues,
    HardCaseCount,
};

}  // namespace

const Engine& detail::CONVERSOR_BACKEND_ENGINE() noexcept { return kEngine; }

}  // namespace conversor
