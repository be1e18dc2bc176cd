// The two coordinate conversions.
//
// Each runs its steps in a fixed order inside one ArithmeticScope. A step
// computes in Extended, ends with the store of its working value into a
// temporary and a test of the fault flags, and only then commits the value:
// so when a step fails, the values of earlier steps keep their new contents,
// the failing one keeps its old, no later step runs and no text is written.
//
// A test of the flags waits for the unit to finish all it has begun, and
// the steps make up to ten of them, so each conversion is first run at
// once: the same operations in the same order into temporaries, with one
// test at the end. When both texts are numbers and no fault flag is up
// then, no step failed and the temporaries hold what the steps give; they
// are committed together. Otherwise nothing has been committed: the flags
// are cleared and the conversion is run step by step, which finds the step
// that fails.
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

// Both squares are exact in Extended; only the sum rounds.
Extended SumOfSquares(Binary32 x, Binary32 y)
{
    const Extended ex = Extended::FromBinary32(x);
    const Extended ey = Extended::FromBinary32(y);
    return Add(Mul(ex, ex), Mul(ey, ey));
}

Extended Quotient(Binary32 x, Binary32 y) { return Div(Extended::FromBinary32(y), Extended::FromBinary32(x)); }

// The arctangent of the quotient, in degrees.
Extended Degrees(Extended quotient)
{
    return Div(Mul(ArcTangent(quotient), Extended::FromBinary32(constants::kDegreesInPi)), constants::kPi);
}

// Longer texts are read only by the stepwise run: one of millions of digits
// that overflows would otherwise be read twice. Ordinary numbers are far
// shorter.
constexpr std::size_t kLongestTextAtOnce = 64;

bool ShortEnough(std::string_view a, std::string_view b)
{
    return a.size() <= kLongestTextAtOnce && b.size() <= kLongestTextAtOnce;
}

// The results of a conversion run at once, before they are committed.
struct PolarValues {
    Binary32 x, y;
    Binary64 modulo, angulo;
};
struct RectangularValues {
    Binary32 modulo;
    Binary64 angulo, x, y;
};

bool RectangularAPolarAtOnce(std::string_view textoX, std::string_view textoY, char separator,
                             PolarValues& out)
{
    if (!ShortEnough(textoX, textoY)) return false;
    bool isNumber;
    const Extended x = detail::ScanNumber(textoX, separator, isNumber);
    if (!isNumber) return false;
    out.x = StoreBinary32(x);
    const Extended y = detail::ScanNumber(textoY, separator, isNumber);
    if (!isNumber) return false;
    out.y = StoreBinary32(y);
    const Binary32 base = StoreBinary32(SumOfSquares(out.x, out.y));
    out.modulo = StoreBinary64(detail::PotenciaUnchecked(base, constants::kOneHalf));
    out.angulo = StoreBinary64(Degrees(Quotient(out.x, out.y)));
    return PendingFault() == Fault::None;
}

bool PolarARectangularAtOnce(std::string_view textoModulo, std::string_view textoAngulo, char separator,
                             RectangularValues& out)
{
    if (!ShortEnough(textoModulo, textoAngulo)) return false;
    bool isNumber;
    const Extended modulo = detail::ScanNumber(textoModulo, separator, isNumber);
    if (!isNumber) return false;
    out.modulo = StoreBinary32(modulo);
    const Extended angulo = detail::ScanNumber(textoAngulo, separator, isNumber);
    if (!isNumber) return false;
    out.angulo = StoreBinary64(angulo);
    const Extended modulus = Extended::FromBinary32(out.modulo);
    out.x = StoreBinary64(Mul(Cosine(Radians(out.angulo)), modulus));
    out.y = StoreBinary64(Mul(Sine(Radians(out.angulo)), modulus));
    return PendingFault() == Fault::None;
}

}  // namespace

// Each step returns at once on a failure, so no later step runs.
#define CONVERSOR_STEP(step)                                                   \
    do {                                                                       \
        if (const Failure failure = (step); failure != Failure::None) return failure; \
    } while (false)

namespace {

Failure RectangularAPolarStepwise(std::string_view textoX, std::string_view textoY, char separator)
{
    CONVERSOR_STEP(ReadAndStore(textoX, separator, Failure::FirstText, CoordX));
    CONVERSOR_STEP(ReadAndStore(textoY, separator, Failure::SecondText, CoordY));
    Binary32 base;
    CONVERSOR_STEP(Store(SumOfSquares(CoordX, CoordY), base));
    CONVERSOR_STEP(detail::PotenciaEnCurso(base, constants::kOneHalf, ModuloOut));
    const Extended quotient = Quotient(CoordX, CoordY);
    CONVERSOR_STEP(detail::EndOfStep());
    CONVERSOR_STEP(Store(Degrees(quotient), AnguloOut));
    return Failure::None;
}

Failure PolarARectangularStepwise(std::string_view textoModulo, std::string_view textoAngulo, char separator)
{
    CONVERSOR_STEP(ReadAndStore(textoModulo, separator, Failure::FirstText, ModuloIn));
    CONVERSOR_STEP(ReadAndStore(textoAngulo, separator, Failure::SecondText, AnguloIn));
    const Extended modulus = Extended::FromBinary32(ModuloIn);
    CONVERSOR_STEP(Store(Mul(Cosine(Radians(AnguloIn)), modulus), XOut));
    // The argument is formed again, exactly as for the cosine.
    CONVERSOR_STEP(Store(Mul(Sine(Radians(AnguloIn)), modulus), YOut));
    return Failure::None;
}

}  // namespace

namespace detail {

Failure RectangularAPolar(std::string_view textoX, std::string_view textoY, std::string& modulo,
                          std::string& angulo)
{
    const char separator = DecimalSeparator();
    if (PolarValues values; RectangularAPolarAtOnce(textoX, textoY, separator, values)) {
        CoordX = values.x;
        CoordY = values.y;
        ModuloOut = values.modulo;
        AnguloOut = values.angulo;
    } else {
        ClearFlags();
        CONVERSOR_STEP(RectangularAPolarStepwise(textoX, textoY, separator));
    }
    WriteNumber(ModuloOut, separator, modulo);
    WriteNumber(AnguloOut, separator, angulo);
    return Failure::None;
}

Failure PolarARectangular(std::string_view textoModulo, std::string_view textoAngulo, std::string& x,
                          std::string& y)
{
    const char separator = DecimalSeparator();
    if (RectangularValues values; PolarARectangularAtOnce(textoModulo, textoAngulo, separator, values)) {
        ModuloIn = values.modulo;
        AnguloIn = values.angulo;
        XOut = values.x;
        YOut = values.y;
    } else {
        ClearFlags();
        CONVERSOR_STEP(PolarARectangularStepwise(textoModulo, textoAngulo, separator));
    }
    WriteNumber(XOut, separator, x);
    WriteNumber(YOut, separator, y);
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
