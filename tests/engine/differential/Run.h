// The body of RunX87 and RunMpfr: included by each side's file, where the
// engine's names mean that side's backend. Internal linkage keeps the two
// copies apart.
#pragma once

#include "conversion/Conversions.h"
#include "conversion/Exceptions.h"
#include "tests/engine/differential/Side.h"

#include <type_traits>

namespace differential {
namespace {

Outcome Run(Direction direction, std::string_view a, std::string_view b)
{
    Outcome outcome{"(untouched)", "(untouched)", "", {}};
    try {
        if (direction == Direction::ToPolar)
            conversor::ConvertirRectangularAPolar(a, b, outcome.first, outcome.second);
        else
            conversor::ConvertirPolarARectangular(a, b, outcome.first, outcome.second);
    } catch (const conversor::EConvertError& e) {
        outcome.error = "EConvertError: " + e.Message();
    } catch (const conversor::EZeroDivide& e) {
        outcome.error = "EZeroDivide: " + e.Message();
    } catch (const conversor::EInvalidOp& e) {
        outcome.error = "EInvalidOp: " + e.Message();
    } catch (const conversor::EOverflow& e) {
        outcome.error = "EOverflow: " + e.Message();
    } catch (const conversor::Exception& e) {
        outcome.error = "other: " + e.Message();
    }
    const conversor::WorkingValues w = conversor::CurrentWorkingValues();
    outcome.working = {w.CoordX, w.CoordY, w.ModuloOut, w.AnguloOut, w.ModuloIn, w.AnguloIn, w.XOut, w.YOut};
    return outcome;
}

}  // namespace
}  // namespace differential
