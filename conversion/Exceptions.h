// The error classes of the conversion engine. Every error carries the
// message text that the error box shows (the box adds the final full stop).
#pragma once

#include <string>
#include <string_view>

#include "conversion/EngineTypes.h"
#include "conversion/Exception.h"

namespace conversor {

// A text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Faults of the floating-point unit, as the operating system would report them.
class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

// The fixed message of a fault; empty for None and the two text failures.
const char* FaultMessage(Failure failure) noexcept;

// The not-a-number message is the text between these two. It ends in a
// letter, so the error box always adds its full stop after the closing.
inline constexpr std::string_view kNotANumberOpening = "'";
inline constexpr std::string_view kNotANumberClosing = "' is not a valid floating point value";

// The message of a failure; `first` and `second` are the conversion's texts.
std::string FailureMessage(Failure failure, std::string_view first, std::string_view second);

// Raises the error of a failure (not None) as the class it belongs to.
[[noreturn]] void ThrowFailure(Failure failure, std::string_view first, std::string_view second);

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(FaultMessage(Failure::InvalidOperation)) {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(FaultMessage(Failure::ZeroDivide)) {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(FaultMessage(Failure::Overflow)) {}
};

class EUnderflow : public EMathError {
public:
    EUnderflow() : EMathError("Floating point underflow") {}
};

// The text the error box shows for a message: a full stop is appended when
// the message is not empty and its last byte's code is above that of '.'.
// Bytes are compared unsigned, so a message ending in UTF-8 gets one too.
std::string ErrorBoxText(const std::string& message);

}  // namespace conversor
