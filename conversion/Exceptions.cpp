#include "conversion/Exceptions.h"

namespace conversor {

std::string ErrorBoxText(const std::string& message)
{
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

const char* FaultMessage(Failure failure) noexcept
{
    switch (failure) {
    case Failure::InvalidOperation: return "Invalid floating point operation";
    case Failure::ZeroDivide: return "Floating point division by zero";
    case Failure::Overflow: return "Floating point overflow";
    case Failure::None:
    case Failure::FirstText:
    case Failure::SecondText: break;
    }
    return "";
}

std::string FailureMessage(Failure failure, std::string_view first, std::string_view second)
{
    if (failure != Failure::FirstText && failure != Failure::SecondText) return FaultMessage(failure);
    const std::string_view text = failure == Failure::FirstText ? first : second;
    std::string message;
    message.reserve(kNotANumberOpening.size() + text.size() + kNotANumberClosing.size());
    message += kNotANumberOpening;
    message += text;
    message += kNotANumberClosing;
    return message;
}

void ThrowFailure(Failure failure, std::string_view first, std::string_view second)
{
    switch (failure) {
    case Failure::FirstText:
    case Failure::SecondText: throw EConvertError(FailureMessage(failure, first, second));
    case Failure::ZeroDivide: throw EZeroDivide();
    case Failure::Overflow: throw EOverflow();
    case Failure::None:
    case Failure::InvalidOperation: break;
    }
    throw EInvalidOp();
}

}  // namespace conversor
