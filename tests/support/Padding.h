// Texts padded past the length up to which a conversion is first run at
// once, so that the run step by step gives the result: spaces at both ends
// are part of the number grammar, so a padded text is the same number (or
// the same non-number) as the text itself, and every conversion must give
// the same digits and faults for both.
#pragma once

#include <string>
#include <string_view>

#include "conversion/EngineTypes.h"
#include "conversion/Exceptions.h"

namespace conversor::test {

inline std::string Padded(std::string_view text)
{
    const std::string spaces(kLongestTextAtOnce / 2 + 1, ' ');
    return spaces + std::string(text) + spaces;
}

// The error a conversion of the padded texts gives, from the error of the
// conversion of `first` and `second` (as Capture gives it, or as the error
// box shows it): the same, but a text that is not a number is quoted as
// typed, padding and all.
inline std::string PaddedError(const std::string& error, std::string_view first, std::string_view second)
{
    const std::string opening = "EConvertError: " + std::string(kNotANumberOpening);
    for (const std::string_view text : {first, second}) {
        const std::string quoted = opening + std::string(text) + std::string(kNotANumberClosing);
        if (error.starts_with(quoted))
            return opening + Padded(text) + std::string(kNotANumberClosing) + error.substr(quoted.size());
    }
    return error;
}

}  // namespace conversor::test
