// The two coordinate conversions, from two typed texts to two result texts.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "conversion/Backend.h"
#include "conversion/EngineTypes.h"
#include "conversion/Exceptions.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

// X and Y texts in; modulus and angle (degrees) texts out. On error throws
// EConvertError, EZeroDivide or EOverflow and leaves both outputs untouched.
void ConvertirRectangularAPolar(std::string_view textoX, std::string_view textoY,
                                std::string& modulo, std::string& angulo);

// Modulus and angle (degrees) texts in; X and Y texts out. Same error rules.
void ConvertirPolarARectangular(std::string_view textoModulo, std::string_view textoAngulo,
                                std::string& x, std::string& y);

class ArithmeticScope;

// Many conversions in a row, as conversor-cli's batch mode makes them: the
// same results as the two functions above, with the floating-point
// environment set up once for the whole batch instead of once per
// conversion, and put back as it was found when the batch ends. A failure
// is returned instead of thrown (a batch meets many, and an exception costs
// far more than the conversion); the outputs are then untouched and the
// error's message is FailureMessage(failure, first text, second text).
// Only running out of memory throws. A batch belongs to the thread that
// made it.
class ConversionBatch final : public AnyBatch {
public:
    ConversionBatch();
    ~ConversionBatch() override;
    ConversionBatch(const ConversionBatch&) = delete;
    ConversionBatch& operator=(const ConversionBatch&) = delete;

    Failure RectangularToPolar(std::string_view textoX, std::string_view textoY, std::string& modulo,
                              std::string& angulo) override;
    Failure PolarToRectangular(std::string_view textoModulo, std::string_view textoAngulo,
                              std::string& x, std::string& y) override;

private:
    std::unique_ptr<ArithmeticScope> scope_;
};

// base ^ exponente through a logarithm and an exponential, as binary64.
// Throws EZeroDivide for a base of zero and EInvalidOp for a negative one.
double Potencia(float base, float exponente);

// The eight working values of the calling thread, last stored (zero before
// its first conversion). Each thread has its own, as it has its own
// floating-point state, so batches on several threads never share them.
WorkingValues CurrentWorkingValues() noexcept;

CONVERSOR_BACKEND_END
}  // namespace conversor
