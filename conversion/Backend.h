// Which implementation of the extended arithmetic this part of the engine
// is compiled for.
//
// The engine's sources are compiled once per backend; everything that
// depends on the arithmetic lives in an inline namespace named after the
// backend, so several builds can live in one program (conversor-cli
// --engine=x87|portable|reference) while ordinary callers just write
// conversor::ConvertirRectangularAPolar and get the backend they were
// compiled for. Three backends exist:
//   x87       the x87 unit itself (the default on x86);
//   portable  the format in integer arithmetic, with MPFR only for the rare
//             function values whose rounding a fast evaluation cannot
//             settle (CONVERSOR_BACKEND_PORTABLE; the default elsewhere);
//   mpfr      every operation on MPFR: the slow reference the other two
//             are tested against (CONVERSOR_BACKEND_MPFR).
// Callers that choose the backend at run time use Engine.h instead and need
// no definition.
#pragma once

#if defined(CONVERSOR_BACKEND_PORTABLE)
#define CONVERSOR_BACKEND portable
#define CONVERSOR_BACKEND_NAME "portable"
#define CONVERSOR_BACKEND_IN_SOFTWARE 1
#elif defined(CONVERSOR_BACKEND_MPFR)
#define CONVERSOR_BACKEND mpfr
#define CONVERSOR_BACKEND_NAME "reference"
#define CONVERSOR_BACKEND_IN_SOFTWARE 1
#else
#define CONVERSOR_BACKEND x87
#define CONVERSOR_BACKEND_NAME "x87"
#endif

#define CONVERSOR_BACKEND_BEGIN inline namespace CONVERSOR_BACKEND {
#define CONVERSOR_BACKEND_END }
