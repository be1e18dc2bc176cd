// Which implementation of the extended arithmetic this part of the engine
// is compiled for.
//
// The engine's sources are compiled once per backend; everything that
// depends on the arithmetic lives in an inline namespace named after the
// backend, so several builds can live in one program (conversor-cli
// --engine=x87|portable|reference) while ordinary callers just write
// conversor::ConvertirRectangularAPolar and get the backend they link.
// Three backends exist, each a library of its own that hands its users the
// definition below (conversion/CMakeLists.txt):
//   x87        the x87 unit itself (conversor_conversion_x87; the default
//              on x86);
//   portable   the format in integer arithmetic, with MPFR only for the rare
//              function values whose rounding a fast evaluation cannot
//              settle (conversor_conversion_portable; the default
//              elsewhere);
//   reference  every operation on MPFR: the slow reference the other two
//              are tested against (conversor_conversion_reference).
// Callers that choose the backend at run time use Engine.h instead and
// link conversor_engines.
#pragma once

#if defined(CONVERSOR_BACKEND_PORTABLE)
#define CONVERSOR_BACKEND portable
#define CONVERSOR_BACKEND_NAME "portable"
#define CONVERSOR_BACKEND_ENGINE PortableEngine
#define CONVERSOR_BACKEND_IN_SOFTWARE 1
#elif defined(CONVERSOR_BACKEND_REFERENCE)
#define CONVERSOR_BACKEND reference
#define CONVERSOR_BACKEND_NAME "reference"
#define CONVERSOR_BACKEND_ENGINE ReferenceEngine
#define CONVERSOR_BACKEND_IN_SOFTWARE 1
#elif defined(CONVERSOR_BACKEND_X87)
#define CONVERSOR_BACKEND x87
#define CONVERSOR_BACKEND_NAME "x87"
#define CONVERSOR_BACKEND_ENGINE X87Engine
#else
#error "No backend: link conversor_conversion_x87, conversor_conversion_portable or conversor_conversion_reference"
#endif

#define CONVERSOR_BACKEND_BEGIN inline namespace CONVERSOR_BACKEND {
#define CONVERSOR_BACKEND_END }
