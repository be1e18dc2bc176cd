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

// A direction: its working values, which of them its two texts are read
// into and its two results are written from, and the steps between.
struct ToPolar {
    using Values = PolarValues;
    static Values& Working() { return polar; }
    static constexpr auto kFirstIn = &Values::CoordX;
    static constexpr auto kSecondIn = &Values::CoordY;
    static constexpr auto kFirstOut = &Values::ModuloOut;
    static constexpr auto kSecondOut = &Values::AnguloOut;

    template <typename Check>
    static Failure Compute(Values& v)
    {
        // Both squares are exact in Extended; only the sum rounds.
        const Extended x = Extended::FromBinary32(v.CoordX);
        const Extended y = Extended::FromBinary32(v.CoordY);
        Binary32 base;
        CONVERSOR_STEP(Check::Store(Add(Mul(x, x), Mul(y, y)), base));
        CONVERSOR_STEP(detail::PotenciaSteps<Check>(base, constants::kOneHalf, v.ModuloOut));
        const Extended quotient = Div(Extended::FromBinary32(v.CoordY), Extended::FromBinary32(v.CoordX));
        CONVERSOR_STEP(Check::Step());
        // The arctangent of the quotient, in degrees.
        return Check::Store(
            Div(Mul(ArcTangent(quotient), Extended::FromBinary32(constants::kDegreesInPi)), constants::kPi),
            v.AnguloOut);
    }
};

struct ToRectangular {
    using Values = RectangularValues;
    static Values& Working() { return rectangular; }
    static constexpr auto kFirstIn = &Values::ModuloIn;
    static constexpr auto kSecondIn = &Values::AnguloIn;
    static constexpr auto kFirstOut = &Values::XOut;
    static constexpr auto kSecondOut = &Values::YOut;

    template <typename Check>
    static Failure Compute(Values& v)
    {
        const Extended modulus = Extended::FromBinary32(v.ModuloIn);
        CONVERSOR_STEP(Check::Store(Mul(Cosine(Radians(v.AnguloIn)), modulus), v.XOut));
        // The argument is formed again, exactly as for the cosine.
        return Check::Store(Mul(Sine(Radians(v.AnguloIn)), modulus), v.YOut);
    }
};

// Every step of a conversion, in order: both texts read and stored, then
// the direction's own.
template <typename Direction, typename Check>
Failure Steps(std::string_view first, std::string_view second, char separator, typename Direction::Values& v)
{
    CONVERSOR_STEP((ReadAndStore<Check>(first, separator, Failure::FirstText, v.*Direction::kFirstIn)));
    CONVERSOR_STEP((ReadAndStore<Check>(second, separator, Failure::SecondText, v.*Direction::kSecondIn)));
    CONVERSOR_STEP(Direction::template Compute<Check>(v));
    return Check::End();
}

// The two result texts.
template <typename Direction>
void Write(const typename Direction::Values& v, char separator, std::string& first, std::string& second)
{
    detail::WriteNumber(v.*Direction::kFirstOut, separator, first);
    detail::WriteNumber(v.*Direction::kSecondOut, separator, second);
}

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
        Steps<Direction, detail::CheckAtEnd>(first, second, separator, values) == Failure::None) {
        working = values;
        // The texts are made from the copy, whose results are still at
        // hand, not read back from the working values just written.
        Write<Direction>(values, separator, outFirst, outSecond);
        return Failure::None;
    }
    ClearFlags();
    CONVERSOR_STEP((Steps<Direction, detail::CheckEachStep>(first, second, separator, working)));
    Write<Direction>(working, separator, outFirst, outSecond);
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

Failure ConversionBatch::RectangularToPolar(std::string_view textoX, std::string_view textoY,
                                           std::string& modulo, std::string& angulo)
{
    return ConvertInBatch<ToPolar>(textoX, textoY, modulo, angulo);
}

Failure ConversionBatch::PolarToRectangular(std::string_view textoModulo, std::string_view textoAngulo,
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
