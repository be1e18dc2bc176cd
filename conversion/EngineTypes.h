// What is the same on every backend of the engine, for every caller: how a
// conversion ended, the eight working values, a batch, and an engine found
// by name at run time (conversion/Engine.h). Nothing here depends on the
// backend a caller is built with, so callers holding several share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace conversor {

// How a conversion ended, for callers that take failures as values rather
// than exceptions (conversor-cli's batch mode): one of its two texts is not
// a number, or a step raised one of the three faults.
enum class Failure : std::uint8_t { None, FirstText, SecondText, InvalidOperation, ZeroDivide, Overflow };

// Texts longer than this are converted step by step alone, without the
// run at once that ordinary texts are first given (Conversions.cpp).
inline constexpr std::size_t kLongestTextAtOnce = 64;

// The working values, as their native types.
struct WorkingValues {
    float CoordX, CoordY;
    double ModuloOut, AnguloOut;
    float ModuloIn;
    double AnguloIn, XOut, YOut;
};

// A ConversionBatch (conversion/Conversions.h) of whichever backend, for
// callers that choose the backend at run time. A batch of a known backend
// is called directly, without the virtual call.
class AnyBatch {
public:
    virtual ~AnyBatch() = default;
    virtual Failure RectangularToPolar(std::string_view textoX, std::string_view textoY, std::string& modulo,
                                      std::string& angulo) = 0;
    virtual Failure PolarToRectangular(std::string_view textoModulo, std::string_view textoAngulo,
                                      std::string& x, std::string& y) = 0;
};

// One backend's entry points.
struct Engine {
    using Conversion = void (*)(std::string_view, std::string_view, std::string&, std::string&);

    std::string_view Name;  // "x87", "portable" or "reference"
    // ConvertirRectangularAPolar and ConvertirPolarARectangular: they throw.
    Conversion RectangularToPolar;
    Conversion PolarToRectangular;
    // A ConversionBatch: its failures are returned.
    std::unique_ptr<AnyBatch> (*NewBatch)();
    WorkingValues (*CurrentWorkingValues)() noexcept;
    // The function values this thread has sent to MPFR as hard cases
    // (portable backend; 0 elsewhere).
    std::uint64_t (*HardCaseCount)() noexcept;
};

}  // namespace conversor
