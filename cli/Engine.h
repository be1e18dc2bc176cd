// The engines conversor-cli can run on: the default one and, where it was
// built, the other backend (--engine=x87|mpfr).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "conversion/Exceptions.h"

enum class Direction { ToPolar, ToRectangular };

// Conversions in a row on one thread, failures returned rather than thrown.
// Made, used and destroyed on the thread that converts: it holds that
// thread's floating-point scope for as long as it lives.
class BatchConverter {
public:
    virtual ~BatchConverter() = default;
    virtual conversor::Failure Convert(Direction direction, std::string_view a, std::string_view b,
                                       std::string& first, std::string& second) = 0;
};

class Engine {
public:
    virtual ~Engine() = default;

    // One conversion; throws the engine's errors.
    virtual void Convert(Direction direction, std::string_view a, std::string_view b,
                         std::string& first, std::string& second) = 0;
    virtual std::unique_ptr<BatchConverter> NewBatch() = 0;
};

// Null where the backend was not built.
std::unique_ptr<Engine> MakeX87Engine();
std::unique_ptr<Engine> MakeMpfrEngine();
