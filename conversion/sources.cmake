# The engine's sources, listed once for its own build (CMakeLists.txt here)
# and for the fuzz build (tests/fuzz), which compiles them with clang's
# instrumentation. Paths are absolute, so either can include this file.

# What every backend shares: the separator, the error classes, the start-up
# environment.
set(conversor_common_sources
  ${CMAKE_CURRENT_LIST_DIR}/DecimalSeparator.cpp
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
set(conversor_mpfr_sources ${conversor_software_sources} ${CMAKE_CURRENT_LIST_DIR}/ExtendedMpfr.cpp)
set(conversor_portable_sources ${conversor_software_sources}
  ${CMAKE_CURRENT_LIST_DIR}/ExtendedPortable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/Arithmetic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/SineCosine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/ArcTangent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/Logarithm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portable/Exponential.cpp
)
