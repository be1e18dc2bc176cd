// Turning a raised fault flag into the failure of a conversion step, and
// the two ways in which a run of steps tests the flags.
//
// The conversions and Potencia are each written once, as a template over
// how their faults are checked:
//   CheckAtEnd     no test between the steps and one at the end: the fast
//                  run, whose stores go to temporaries that the caller
//                  commits only when the run ends without a failure;
//   CheckEachStep  a test after every store, which returns at once: the
//                  run that finds the step that fails, storing into the
//                  working values themselves.
// Both make the same operations in the same order; only the tests differ.
#pragma once

#include <string_view>
#include <type_traits>

#include "conversion/Exceptions.h"
#include "conversion/Extended.h"
#include "conversion/NumberText.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

constexpr Failure FailureOf(Fault fault)
{
    switch (fault) {
    case Fault::InvalidOperation: return Failure::InvalidOperation;
    case Fault::ZeroDivide: return Failure::ZeroDivide;
    case Fault::Overflow: return Failure::Overflow;
    case Fault::None: break;
    }
    return Failure::None;
}

// Ends the step: the failure of a fault that arose in it, or None. The
// caller returns it at once, so no later step runs.
inline Failure EndOfStep() { return FailureOf(PendingFault()); }

// The one rounding of a step's result to its working value's format.
template <typename Stored>
Stored StoreAs(Extended value)
{
    static_assert(std::is_same_v<Stored, Binary32> || std::is_same_v<Stored, Binary64>);
    if constexpr (std::is_same_v<Stored, Binary32>) return StoreBinary32(value);
    else return StoreBinary64(value);
}

struct CheckAtEnd {
    // Whether the text has a number's form; an overflow of its value shows
    // in the flags at the end.
    static bool Read(std::string_view text, char separator, Extended& value)
    {
        bool isNumber;
        value = ScanNumber(text, separator, isNumber);
        return isNumber;
    }
    template <typename Stored>
    static Failure Store(Extended value, Stored& target)
    {
        target = StoreAs<Stored>(value);
        return Failure::None;
    }
    static Failure Step() { return Failure::None; }
    static Failure End() { return EndOfStep(); }
};

struct CheckEachStep {
    static bool Read(std::string_view text, char separator, Extended& value)
    {
        return ReadNumber(text, separator, value);
    }
    // The working value takes the stored value only when the store raised
    // no fault.
    template <typename Stored>
    static Failure Store(Extended value, Stored& target)
    {
        const Stored stored = StoreAs<Stored>(value);
        if (const Failure failure = EndOfStep(); failure != Failure::None) return failure;
        target = stored;
        return Failure::None;
    }
    static Failure Step() { return EndOfStep(); }
    static Failure End() { return Failure::None; }
};

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor

// Each step returns at once on a failure, so no later step runs.
#define CONVERSOR_STEP(step)                                                          \
    do {                                                                              \
        if (const Failure failure = (step); failure != Failure::None) return failure; \
    } while (false)
