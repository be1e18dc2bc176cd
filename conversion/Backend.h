// Which implementation of the extended arithmetic this part of the engine
// is compiled for.
//
// The engine's sources are compiled once per backend; everything that
// depends on the arithmetic lives in an inline namespace named after the
// backend, so both builds can live in one program (conversor-cli
// --engine=x87|mpfr) while ordinary callers just write
// conversor::ConvertirRectangularAPolar and get the backend they were
// compiled for. CONVERSOR_BACKEND_MPFR selects MPFR; otherwise the x87
// unit is used. Callers that choose the backend at run time use Engine.h
// instead and need no definition.
#pragma once

#if defined(CONVERSOR_BACKEND_MPFR)
#define CONVERSOR_BACKEND mpfr
#define CONVERSOR_BACKEND_NAME "mpfr"
#else
#define CONVERSOR_BACKEND x87
#define CONVERSOR_BACKEND_NAME "x87"
#endif

#define CONVERSOR_BACKEND_BEGIN inline namespace CONVERSOR_BACKEND {
#define CONVERSOR_BACKEND_END }
