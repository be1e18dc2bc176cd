// Engine on the backend this file is compiled for: included once by each
// backend's own source file (EngineX87.cpp, EngineMpfr.cpp), where the
// engine's names resolve to that backend.
#pragma once

#include <optional>

#include "cli/Engine.h"
#include "conversion/Conversions.h"

namespace {

class BackendEngine final : public Engine {
public:
    void Convert(Direction direction, std::string_view a, std::string_view b, std::string& first,
                 std::string& second) override
    {
        const bool toPolar = direction == Direction::ToPolar;
        if (batch_) {
            if (toPolar) batch_->RectangularAPolar(a, b, first, second);
            else batch_->PolarARectangular(a, b, first, second);
        } else {
            if (toPolar) conversor::ConvertirRectangularAPolar(a, b, first, second);
            else conversor::ConvertirPolarARectangular(a, b, first, second);
        }
    }
    void BeginBatch() override { batch_.emplace(); }
    void EndBatch() override { batch_.reset(); }

private:
    std::optional<conversor::ConversionBatch> batch_;
};

}  // namespace
