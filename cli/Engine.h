// The engines conversor-cli can run on: the default one and, where it was
// built, the other backend (--engine=x87|mpfr).
#pragma once

#include <memory>
#include <string>
#include <string_view>

enum class Direction { ToPolar, ToRectangular };

class Engine {
public:
    virtual ~Engine() = default;

    // One conversion; throws the engine's errors. Between BeginBatch and
    // EndBatch the conversions share one floating-point scope.
    virtual void Convert(Direction direction, std::string_view a, std::string_view b,
                         std::string& first, std::string& second) = 0;
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
};

// Null where the backend was not built.
std::unique_ptr<Engine> MakeX87Engine();
std::unique_ptr<Engine> MakeMpfrEngine();
