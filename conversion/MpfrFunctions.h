// The operations of the extended arithmetic evaluated by MPFR, each rounded
// once to 64 bits and then limited to the format (MpfrFunctions.cpp): the
// whole arithmetic of the reference backend, and the slow path of the
// portable one.
#pragma once

#include "conversion/Extended.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

Extended AddByMpfr(Extended a, Extended b);
Extended SubByMpfr(Extended a, Extended b);
Extended MulByMpfr(Extended a, Extended b);
Extended DivByMpfr(Extended a, Extended b);
bool LessByMpfr(Extended a, Extended b);

Extended SineByMpfr(Extended a);
Extended CosineByMpfr(Extended a);
Extended ArcTangentByMpfr(Extended quotient);
Extended YLog2XByMpfr(Extended y, Extended x);
Extended TwoToXMinusOneByMpfr(Extended f);

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor
