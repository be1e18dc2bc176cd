// The two coordinate conversions.
//
// Each runs its steps in a fixed order inside one ArithmeticScope. A step
// computes in Extended, ends with the store of its working value into a
// temporary and a test of the fault flags, and only then commits the value:
// so when a step fails, the values of earlier steps keep their new contents,
// the failing one keeps its old, no later step runs and no text is written.
#include "conversion/Conversions.h"

#include <type_traits>

#include "conversion/Constants.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Faults.h"
#include "conversion/NumberText.h"
#include "conversion/Potencia.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

// The working values: module state, zero until a conversion writes them.
// Each run writes every one it reads, so results depend on the texts only.
// One set per thread, like the floating-point state they are computed in.
thread_local Binary32 CoordX, CoordY;
thread_local Binary64 ModuloOut, AnguloOut;
thread_local Binary32 ModuloIn;
thread_local Binary64 AnguloIn, XOut, YOut;

// A step that ends with a store: the working value takes the stored value
// only when the store raised no fault.
template <typename Stored>
Failure Store(Extended value, Stored& target)
{
    Stored stored;
    if constexpr (std::is_same_v<Stored, Binary32>) stored = StoreBinary32(value);
    else stored = StoreBinary64(value);
    if (const Failure failure = detail::EndOfStep(); failure != Failure::None) return failure;
    target = stored;
    return Failure::None;
}

// Reads a text and stores it; `notANumber` is the failure of a text that is
// no number.
template <typename Stored>
Failure ReadAndStore(std::string_view text, char separator, Failure notANumber, Stored& target)
{
    Extended value;
    if (!detail::ReadNumber(text, separator, value)) return notANumber;
    return Store(value, target);
}

// The angle in radians: pi times the degrees, then over 180.
Extended Radians(Binary64 degrees)
{
    return Div(Mul(constants::kPi, Extended::FromBinary64(degrees)),
               Extended::FromBinary32(constants::kDegreesInPi));
}

}  // namespace

// Each step returns at once on a failure, so no later step runs.
#define CONVERSOR_STEP(step)                                                   \
    do {                                                                       \
        if (const Failure failure = (step); failure != Failure::None) return failure; \
    } while (false)

namespace detail {

Failure RectangularAPolar(std::string_view textoX, std::string_view textoY, std::string& modulo,
                          std::string& angulo)
{
    const char separator = DecimalSeparator();

    CONVERSOR_STEP(ReadAndStore(textoX, separator, Failure::FirstText, CoordX));
    CONVERSOR_STEP(ReadAndStore(textoY, separator, Failure::SecondText, CoordY));

    const Extended x = Extended::FromBinary32(CoordX);
    const Extended y = Extended::FromBinary32(CoordY);
    // Both squares are exact in Extended; only the sum rounds.
    Binary32 base;
    CONVERSOR_STEP(Store(Add(Mul(x, x), Mul(y, y)), base));
    CONVERSOR_STEP(detail::PotenciaEnCurso(base, constants::kOneHalf, ModuloOut));

    const Extended quotient = Div(y, x);
    CONVERSOR_STEP(detail::EndOfStep());
    const Extended radians = ArcTangent(quotient);
    const Extended degrees =
        Div(Mul(radians, Extended::FromBinary32(constants::kDegreesInPi)), constants::kPi);
    CONVERSOR_STEP(Store(degrees, AnguloOut));

    detail::WriteNumber(ModuloOut, separator, modulo);
    detail::WriteNumber(AnguloOut, separator, angulo);
    return Failure::None;
}

Failure PolarARectangular(std::string_view textoModulo, std::string_view textoAngulo, std::string& x,
                          std::string& y)
{
    const char separator = DecimalSeparator();

    CONVERSOR_STEP(ReadAndStore(textoModulo, separator, Failure::FirstText, ModuloIn));
    CONVERSOR_STEP(ReadAndStore(textoAngulo, separator, Failure::SecondText, AnguloIn));

    const Extended modulus = Extended::FromBinary32(ModuloIn);
    CONVERSOR_STEP(Store(Mul(Cosine(Radians(AnguloIn)), modulus), XOut));
    // The argument is formed again, exactly as for the cosine.
    CONVERSOR_STEP(Store(Mul(Sine(Radians(AnguloIn)), modulus), YOut));

    detail::WriteNumber(XOut, separator, x);
    detail::WriteNumber(YOut, separator, y);
    return Failure::None;
}

}  // namespace detail

#undef CONVERSOR_STEP

// The throwing conversions raise inside their scope, which puts the
// environment back as the error leaves.
void ConvertirRectangularAPolar(std::string_view textoX, std::string_view textoY,
                                std::string& modulo, std::string& angulo)
{
    ArithmeticScope scope;
    if (const Failure failure = detail::RectangularAPolar(textoX, textoY, modulo, angulo);
        failure != Failure::None)
        ThrowFailure(failure, textoX, textoY);
}

void ConvertirPolarARectangular(std::string_view textoModulo, std::string_view textoAngulo,
                                std::string& x, std::string& y)
{
    ArithmeticScope scope;
    if (const Failure failure = detail::PolarARectangular(textoModulo, textoAngulo, x, y);
        failure != Failure::None)
        ThrowFailure(failure, textoModulo, textoAngulo);
}

ConversionBatch::ConversionBatch() : scope_(std::make_unique<ArithmeticScope>()) {}
ConversionBatch::~ConversionBatch() = default;

// Within a batch the flags of masked exceptions pile up harmlessly; the
// fault flags are cleared after a failure (or an allocation that failed
// half-way), so the next line starts clean.
Failure ConversionBatch::RectangularAPolar(std::string_view textoX, std::string_view textoY,
                                           std::string& modulo, std::string& angulo)
{
    try {
        const Failure failure = detail::RectangularAPolar(textoX, textoY, modulo, angulo);
        if (failure != Failure::None) ClearFlags();
        return failure;
    } catch (...) {
        ClearFlags();
        throw;
    }
}

Failure ConversionBatch::PolarARectangular(std::string_view textoModulo, std::string_view textoAngulo,
                                           std::string& x, std::string& y)
{
    try {
        const Failure failure = detail::PolarARectangular(textoModulo, textoAngulo, x, y);
        if (failure != Failure::None) ClearFlags();
        return failure;
    } catch (...) {
        ClearFlags();
        throw;
    }
}

WorkingValues CurrentWorkingValues() noexcept
{
    return {CoordX.Native(),   CoordY.Native(),   ModuloOut.Native(), AnguloOut.Native(),
            ModuloIn.Native(), AnguloIn.Native(), XOut.Native(),      YOut.Native()};
}

CONVERSOR_BACKEND_END
}  // namespace conversor
