// Engine on the backend this file is compiled for: included once by each
// backend's own source file (EngineX87.cpp, EngineMpfr.cpp), where the
// engine's names resolve to that backend.
#pragma once

#include "cli/Engine.h"
#include "conversion/Conversions.h"

namespace {

class BackendBatch final : public BatchConverter {
public:
    conversor::Failure Convert(Direction direction, std::string_view a, std::string_view b,
                               std::string& first, std::string& second) override
    {
        return direction == Direction::ToPolar ? batch_.RectangularAPolar(a, b, first, second)
                                               : batch_.PolarARectangular(a, b, first, second);
    }

private:
    conversor::ConversionBatch batch_;
};

class BackendEngine final : public Engine {
public:
    void Convert(Direction direction, std::string_view a, std::string_view b, std::string& first,
                 std::string& second) override
    {
        if (direction == Direction::ToPolar) conversor::ConvertirRectangularAPolar(a, b, first, second);
        else conversor::ConvertirPolarARectangular(a, b, first, second);
    }
    std::unique_ptr<BatchConverter> NewBatch() override { return std::make_unique<BackendBatch>(); }
};

}  // namespace
