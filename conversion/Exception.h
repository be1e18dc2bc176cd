// The base of every error this program raises: a message text, which the
// error box shows (adding the final full stop). Plain C++, so that every
// part of the program can raise its own errors without the engine.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace conversor {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

}  // namespace conversor
