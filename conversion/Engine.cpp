// The engine of the backend this file is compiled for: its functions are
// the ones of that backend's inline namespace.
#include "conversion/Engine.h"

#include "conversion/Conversions.h"

#if defined(CONVERSOR_BACKEND_IN_SOFTWARE)
// Declared in conversion/ExtendedSoftware.h, whose namespace detail would
// make this file's detail:: ambiguous.
namespace conversor {
CONVERSOR_BACKEND_BEGIN
std::uint64_t HardCaseCount() noexcept;
CONVERSOR_BACKEND_END
}  // namespace conversor
#endif

namespace conversor {
namespace {

std::unique_ptr<AnyBatch> NewBatch() { return std::make_unique<ConversionBatch>(); }

#if defined(CONVERSOR_BACKEND_IN_SOFTWARE)
std::uint64_t CountOfHardCases() noexcept { return HardCaseCount(); }
#else
std::uint64_t CountOfHardCases() noexcept { return 0; }
#endif

constexpr Engine kEngine{
    CONVERSOR_BACKEND_NAME, ConvertirRectangularAPolar, ConvertirPolarARectangular, NewBatch, CurrentWorkingValues,
    CountOfHardCases,
};

}  // namespace

#if defined(CONVERSOR_BACKEND_PORTABLE)
const Engine& detail::PortableEngine() noexcept { return kEngine; }
#elif defined(CONVERSOR_BACKEND_REFERENCE)
const Engine& detail::ReferenceEngine() noexcept { return kEngine; }
#else
const Engine& detail::X87Engine() noexcept { return kEngine; }
#endif

}  // namespace conversor
