// The error classes of the conversion engine. Every error carries the
// message text that the error box shows (the box adds the final full stop).
#pragma once

#include <string>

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

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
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
