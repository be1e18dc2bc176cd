// Potencia on its own, as the conversions compute it (conversion/Potencia.h).
#include "conversion/Potencia.h"

#include "conversion/Conversions.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

double Potencia(float base, float exponente)
{
    ArithmeticScope scope;
    Binary64 result;
    if (const Failure failure =
            detail::PotenciaSteps<detail::CheckEachStep>(Binary32(base), Binary32(exponente), result);
        failure != Failure::None)
        ThrowFailure(failure, {}, {});
    return result.Native();
}

CONVERSOR_BACKEND_END
}  // namespace conversor
