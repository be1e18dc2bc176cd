// The two coordinate conversions.
//
// Each runs its steps in a fixed order inside one ArithmeticScope. A step
// computes in Extended, ends with the store of its working value into a
// temporary and a test of the fault flags, and only then commits the value:
// so when a step fails, the values of earlier steps keep their new contents,
// the failing one keeps its old, no later step runs and no text is written.
#include "conversion/Conversions.h"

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
Binary32 CoordX, CoordY;
Binary64 ModuloOut, AnguloOut;
Binary32 ModuloIn;
Binary64 AnguloIn, XOut, YOut;

Extended Read(std::string_view text, char separator)
{
    Extended value;
    if (!detail::ReadNumber(text, separator, value)) detail::ThrowNotANumber(text);
    return value;
}

Binary32 StoredAsBinary32(Extended value)
{
    const Binary32 stored = StoreBinary32(value);
    detail::EndOfStep();
    return stored;
}

Binary64 StoredAsBinary64(Extended value)
{
    const Binary64 stored = StoreBinary64(value);
    detail::EndOfStep();
    return stored;
}

// The angle in radians: pi times the degrees, then over 180.
Extended Radians(Binary64 degrees)
{
    return Div(Mul(constants::kPi, Extended::FromBinary64(degrees)),
               Extended::FromBinary32(constants::kDegreesInPi));
}

}  // namespace

namespace detail {

void RectangularAPolar(std::string_view textoX, std::string_view textoY, std::string& modulo,
                       std::string& angulo)
{
    const char separator = DecimalSeparator();

    CoordX = StoredAsBinary32(Read(textoX, separator));
    CoordY = StoredAsBinary32(Read(textoY, separator));

    const Extended x = Extended::FromBinary32(CoordX);
    const Extended y = Extended::FromBinary32(CoordY);
    // Both squares are exact in Extended; only the sum rounds.
    const Binary32 base = StoredAsBinary32(Add(Mul(x, x), Mul(y, y)));
    ModuloOut = detail::PotenciaEnCurso(base, constants::kOneHalf);

    const Extended quotient = Div(y, x);
    detail::EndOfStep();
    const Extended radians = ArcTangent(quotient);
    const Extended degrees =
        Div(Mul(radians, Extended::FromBinary32(constants::kDegreesInPi)), constants::kPi);
    AnguloOut = StoredAsBinary64(degrees);

    detail::WriteNumber(Extended::FromBinary64(ModuloOut), separator, modulo);
    detail::WriteNumber(Extended::FromBinary64(AnguloOut), separator, angulo);
}

void PolarARectangular(std::string_view textoModulo, std::string_view textoAngulo, std::string& x,
                       std::string& y)
{
    const char separator = DecimalSeparator();

    ModuloIn = StoredAsBinary32(Read(textoModulo, separator));
    AnguloIn = StoredAsBinary64(Read(textoAngulo, separator));

    const Extended modulus = Extended::FromBinary32(ModuloIn);
    XOut = StoredAsBinary64(Mul(Cosine(Radians(AnguloIn)), modulus));
    // The argument is formed again, exactly as for the cosine.
    YOut = StoredAsBinary64(Mul(Sine(Radians(AnguloIn)), modulus));

    detail::WriteNumber(Extended::FromBinary64(XOut), separator, x);
    detail::WriteNumber(Extended::FromBinary64(YOut), separator, y);
}

}  // namespace detail

void ConvertirRectangularAPolar(std::string_view textoX, std::string_view textoY,
                                std::string& modulo, std::string& angulo)
{
    ArithmeticScope scope;
    detail::RectangularAPolar(textoX, textoY, modulo, angulo);
}

void ConvertirPolarARectangular(std::string_view textoModulo, std::string_view textoAngulo,
                                std::string& x, std::string& y)
{
    ArithmeticScope scope;
    detail::PolarARectangular(textoModulo, textoAngulo, x, y);
}

ConversionBatch::ConversionBatch() : scope_(std::make_unique<ArithmeticScope>()) {}
ConversionBatch::~ConversionBatch() = default;

// Within a batch the flags of masked exceptions pile up harmlessly; a fault
// flag is cleared as its error leaves, so the next line starts clean.
void ConversionBatch::RectangularAPolar(std::string_view textoX, std::string_view textoY,
                                        std::string& modulo, std::string& angulo)
{
    try {
        detail::RectangularAPolar(textoX, textoY, modulo, angulo);
    } catch (...) {
        ClearFlags();
        throw;
    }
}

void ConversionBatch::PolarARectangular(std::string_view textoModulo, std::string_view textoAngulo,
                                        std::string& x, std::string& y)
{
    try {
        detail::PolarARectangular(textoModulo, textoAngulo, x, y);
    } catch (...) {
        ClearFlags();
        throw;
    }
}

WorkingValues CurrentWorkingValues() noexcept
{
    return {CoordX, CoordY, ModuloOut, AnguloOut, ModuloIn, AnguloIn, XOut, YOut};
}

CONVERSOR_BACKEND_END
}  // namespace conversor
