# The engine's sources and its backend libraries, written once for its own
# build (CMakeLists.txt here) and for the fuzz build (tests/fuzz), which
# compiles them with clang's instrumentation. Paths are absolute, so either
# can include this file.

# What every backend shares: the separator, the error classes, the start-up
# environment. The separator is read from the user's settings in each
# platform's own way: one file per platform, chosen here as the backends are
# chosen by linking.
if(WIN32)
  set(conversor_locale_source ${CMAKE_CURRENT_LIST_DIR}/LocaleDecimalSeparatorWindows.cpp)
elseif(EMSCRIPTEN)
  set(conversor_locale_source ${CMAKE_CURRENT_LIST_DIR}/LocaleDecimalSeparatorWeb.cpp)
else()
  set(conversor_locale_source ${CMAKE_CURRENT_LIST_DIR}/LocaleDecimalSeparatorPosix.cpp)
endif()
set(conversor_common_sources
  ${CMAKE_CURRENT_LIST_DIR}/DecimalSeparator.cpp
  ${conversor_locale_source}
  ${CMAKE_CURRENT_LIST_DIR}/Exceptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloatEnvironment.cpp
)

# What is compiled once per backend.
set(conversor_backend_sources
  ${CMAKE_CURRENT_LIST_DIR}/Conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloatToText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Potencia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowersOfTen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextToFloat.cpp
)

# Each backend's own arithmetic.
set(conversor_x87_sources ${CMAKE_CURRENT_LIST_DIR}/ExtendedX87.cpp)
# The two software backends share the format's code and MPFR's evaluations.
set(conversor_software_sources
  ${CMAKE_CURRENT_LIST_DIR}/ExtendedSoftware.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MpfrFunctions.cpp
)
set(conversor_reference_sources ${conversor_software_sources} ${CMAKE_CURRENT_LIST_DIR}/ExtendedReference.cpp)
set(conversor_portable_sources ${conversor_software_sources}
  ${CMAKE_CURRENT_LIST_DIR}/ExtendedPortable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/Arithmetic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/SineCosine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/ArcTangent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/Logarithm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/Exponential.cpp
)

# conversor_backend_library(<target> x87|portable|reference [sources...])
# One backend of the engine as a static library, with any further sources
# given. The backend is chosen by linking it: the library hands its users
# the definition that selects it (conversion/Backend.h), and the software
# backends MPFR, so a user writes no definition of its own.
function(conversor_backend_library target backend)
  add_library(${target} STATIC ${conversor_backend_sources} ${conversor_${backend}_sources} ${ARGN})
  string(TOUPPER ${backend} definition)
  target_compile_definitions(${target} PUBLIC CONVERSOR_BACKEND_${definition})
  if(NOT backend STREQUAL "x87")
    find_path(MPFR_INCLUDE_DIR mpfr.h)
    find_library(MPFR_LIBRARY mpfr REQUIRED)
    find_library(GMP_LIBRARY gmp REQUIRED)
    target_include_directories(${target} PUBLIC ${MPFR_INCLUDE_DIR})
    target_link_libraries(${target} PUBLIC ${MPFR_LIBRARY} ${GMP_LIBRARY})
  endif()
endfunction()
