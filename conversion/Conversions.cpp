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
// once: the same steps, written once for both runs (conversion/Faults.h),
// into a copy of the working values, with one test at the end. When both
// texts are numbers and no fault flag is up then, no step failed and the
// copy holds what the steps give; it is committed whole. Otherwise nothing
// has been committed: the flags are cleared and the conversion is run step
// by step on the working values themselves, which finds the step that
// fails.
#include "conversion/Conversions.h"

#include "conversion/Constants.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Faults.h"
#include "conversion/NumberText.h"
#include "conversion/Potencia.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

// The working values of each direction: module state, zero until a
// conversion writes them. Each run writes every one it reads, so results
// depend on the texts only. One set per thread, like the floating-point
// state they are computed in.
struct PolarValues {
    Binary32 CoordX, CoordY;
    Binary64 ModuloOut, AnguloOut;
};
struct RectangularValues {
    Binary32 ModuloIn;
    Binary64 AnguloIn, XOut, YOut;
};
thread_local PolarValues polar;
thread_local RectangularValues rectangular;

// Reads a text and stores it; `notANumber` is the failure of a text that is
// no number.
template <typename Check, typename Stored>
Failure ReadAndStore(std::string_view text, char separator, Failure notANumber, Stored& target)
{
    Extended value;
    if (!Check::Read(text, separator, value)) return notANumber;
    return Check::Store(value, target);
}

// The angle in radians: pi times the degrees, then over 180.
Extended Radians(Binary64 degrees)
{
    return Div(Mul(constants::kPi, Extended::FromBinary64(degrees)),
               Extended::FromBinary32(constants::kDegreesInPi));
}

struct ToPolar {
    using Values = PolarValues;
    static Values& Working() { return polar; }

    template <typename Check>
    static Failure Steps(std::string_view textoX, std::string_view textoY, char separator, Values& v)
    {
        CONVERSOR_STEP((ReadAndStore<Check>(textoX, separator, Failure::FirstText, v.CoordX)));
        CONVERSOR_STEP((ReadAndStore<Check>(textoY, separator, Failure::SecondText, v.CoordY)));
        // Both squares are exact in Extended; only the sum rounds.
        const Extended x = Extended::FromBinary32(v.CoordX);
        const Extended y = Extended::FromBinary32(v.CoordY);
        Binary32 base;
        CONVERSOR_STEP(Check::Store(Add(Mul(x, x), Mul(y, y)), base));
        CONVERSOR_STEP(detail::PotenciaSteps<Check>(base, constants::kOneHalf, v.ModuloOut));
        const Extended quotient = Div(Extended::FromBinary32(v.CoordY), Extended::FromBinary32(v.CoordX));
        CONVERSOR_STEP(Check::Step());
        // The arctangent of the quotient, in degrees.
        CONVERSOR_STEP(Check::Store(
            Div(Mul(ArcTangent(quotient), Extended::FromBinary32(constants::kDegreesInPi)), constants::kPi),
            v.AnguloOut));
        return Check::End();
    }

    static void Write(const Values& v, char separator, std::string& modulo, std::string& angulo)
    {
        detail::WriteNumber(v.ModuloOut, separator, modulo);
        detail::WriteNumber(v.AnguloOut, separator, angulo);
    }
};

struct ToRectangular {
    using Values = RectangularValues;
    static Values& Working() { return rectangular; }

    template <typename Check>
    static Failure Steps(std::string_view textoModulo, std::string_view textoAngulo, char separator, Values& v)
    {
        CONVERSOR_STEP((ReadAndStore<Check>(textoModulo, separator, Failure::FirstText, v.ModuloIn)));
        CONVERSOR_STEP((ReadAndStore<Check>(textoAngulo, separator, Failure::SecondText, v.AnguloIn)));
        const Extended modulus = Extended::FromBinary32(v.ModuloIn);
        CONVERSOR_STEP(Check::Store(Mul(Cosine(Radians(v.AnguloIn)), modulus), v.XOut));
        // The argument is formed again, exactly as for the cosine.
        CONVERSOR_STEP(Check::Store(Mul(Sine(Radians(v.AnguloIn)), modulus), v.YOut));
        return Check::End();
    }

    static void Write(const Values& v, char separator, std::string& x, std::string& y)
    {
        detail::WriteNumber(v.XOut, separator, x);
        detail::WriteNumber(v.YOut, separator, y);
    }
};

// One conversion in the direction given: at once when it can, step by step
// when that failed or a text is longer than kLongestTextAtOnce (one of
// millions of digits that overflows would otherwise be read twice;
// ordinary numbers are far shorter).
template <typename Direction>
Failure Convert(std::string_view first, std::string_view second, std::string& outFirst, std::string& outSecond)
{
    const char separator = DecimalSeparator();
    typename Direction::Values& working = Direction::Working();
    if (typename Direction::Values values;
        first.size() <= kLongestTextAtOnce && second.size() <= kLongestTextAtOnce &&
        Direction::template Steps<detail::CheckAtEnd>(first, second, separator, values) == Failure::None) {
        working = values;
        // The texts are made from the copy, whose results are still at
        // hand, not read back from the working values just written.
        Direction::Write(values, separator, outFirst, outSecond);
        return Failure::None;
    }
    ClearFlags();
    CONVERSOR_STEP(Direction::template Steps<detail::CheckEachStep>(first, second, separator, working));
    Direction::Write(working, separator, outFirst, outSecond);
    return Failure::None;
}

// The throwing conversions raise inside their scope, which puts the
// environment back as the error leaves.
template <typename Direction>
void ConvertOrThrow(std::string_view first, std::string_view second, std::string& outFirst, std::string& outSecond)
{
    ArithmeticScope scope;
    if (const Failure failure = Convert<Direction>(first, second, outFirst, outSecond); failure != Failure::None)
        ThrowFailure(failure, first, second);
}

// Within a batch the flags of masked exceptions pile up harmlessly; the
// fault flags are cleared after a failure (or an allocation that failed
// half-way), so the next line starts clean.
template <typename Direction>
Failure ConvertInBatch(std::string_view first, std::string_view second, std::string& outFirst,
                       std::string& outSecond)
{
    try {
        const Failure failure = Convert<Direction>(first, second, outFirst, outSecond);
        if (failure != Failure::None) ClearFlags();
        return failure;
    } catch (...) {
        ClearFlags();
        throw;
    }
}

}  // namespace

void ConvertirRectangularAPolar(std::string_view textoX, std::string_view textoY,
                                std::string& modulo, std::string& angulo)
{
    ConvertOrThrow<ToPolar>(textoX, textoY, modulo, angulo);
}

void ConvertirPolarARectangular(std::string_view textoModulo, std::string_view textoAngulo,
                                std::string& x, std::string& y)
{
    ConvertOrThrow<ToRectangular>(textoModulo, textoAngulo, x, y);
}

ConversionBatch::ConversionBatch() : scope_(std::make_unique<ArithmeticScope>()) {}
ConversionBatch::~ConversionBatch() = default;

Failure ConversionBatch::RectangularAPolar(std::string_view textoX, std::string_view textoY,
                                           std::string& modulo, std::string& angulo)
{
    return ConvertInBatch<ToPolar>(textoX, textoY, modulo, angulo);
}

Failure ConversionBatch::PolarARectangular(std::string_view textoModulo, std::string_view textoAngulo,
                                           std::string& x, std::string& y)
{
    return ConvertInBatch<ToRectangular>(textoModulo, textoAngulo, x, y);
}

WorkingValues CurrentWorkingValues() noexcept
{
    return {polar.CoordX.Native(),         polar.CoordY.Native(),         polar.ModuloOut.Native(),
            polar.AnguloOut.Native(),      rectangular.ModuloIn.Native(), rectangular.AnguloIn.Native(),
            rectangular.XOut.Native(),     rectangular.YOut.Native()};
}

CONVERSOR_BACKEND_END
}  // namespace conversor
