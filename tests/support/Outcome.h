// One conversion reduced to what the tests compare: the two texts, or the
// class and message of the error it threw.
#pragma once

#include <string>
#include <string_view>

#include "conversion/Exceptions.h"

namespace conversor::test {

struct Outcome {
    std::string first, second;  // "(untouched)" when the conversion threw
    std::string error;          // "EZeroDivide: <message>" and so on; empty for none
};

// Runs convert(a, b, first, second), any conversion of any backend, and
// catches what it throws. The message is the exception's own, without the
// error box's full stop (ErrorBoxText adds it).
template <typename Convert>
Outcome Capture(Convert&& convert, std::string_view a, std::string_view b)
{
    Outcome outcome{"(untouched)", "(untouched)", ""};
    try {
        convert(a, b, outcome.first, outcome.second);
    } catch (const EConvertError& e) {
        outcome.error = "EConvertError: " + e.Message();
    } catch (const EZeroDivide& e) {
        outcome.error = "EZeroDivide: " + e.Message();
    } catch (const EInvalidOp& e) {
        outcome.error = "EInvalidOp: " + e.Message();
    } catch (const EOverflow& e) {
        outcome.error = "EOverflow: " + e.Message();
    } catch (const Exception& e) {
        outcome.error = "other: " + e.Message();
    }
    return outcome;
}

}  // namespace conversor::test
