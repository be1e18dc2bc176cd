# Cross-compiling the engine, conversor-cli and the engine's tests for
# another Linux processor, with Debian's cross compilers. Included by the
# per-architecture files next to this one, which set:
#   CONVERSOR_CROSS_PROCESSOR  CMAKE_SYSTEM_PROCESSOR of the target
#   CONVERSOR_CROSS_COMPILER   prefix of the compiler (aarch64-linux-gnu)
#   CONVERSOR_CROSS_MULTIARCH  Debian's library folder name (aarch64-linux-gnu)
#   CONVERSOR_CROSS_QEMU       the qemu-user program that runs its programs
# The foreign libraries (MPFR, GMP, GoogleTest) are unpacked by
# scripts/cross-test.sh into the folder CONVERSOR_CROSS_LIBS, which it
# passes on the command line; the C and C++ libraries are the cross
# compiler's own, which qemu finds under its -L prefix.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CONVERSOR_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${CONVERSOR_CROSS_COMPILER}-gcc)
set(CMAKE_CXX_COMPILER ${CONVERSOR_CROSS_COMPILER}-g++)

# try_compile projects read this file again without the cache: keep the path.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONVERSOR_CROSS_LIBS)

if(CONVERSOR_CROSS_LIBS)
  set(CMAKE_FIND_ROOT_PATH ${CONVERSOR_CROSS_LIBS} /usr/${CONVERSOR_CROSS_COMPILER})
  set(CMAKE_LIBRARY_ARCHITECTURE ${CONVERSOR_CROSS_MULTIARCH})
  # gmp.h lives in the architecture's own include folder.
  foreach(language C CXX)
    set(CMAKE_${language}_STANDARD_INCLUDE_DIRECTORIES
        ${CONVERSOR_CROSS_LIBS}/usr/include/${CONVERSOR_CROSS_MULTIARCH} ${CONVERSOR_CROSS_LIBS}/usr/include)
  endforeach()
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs every test program through this; the unpacked shared
# libraries are found through LD_LIBRARY_PATH inside the emulated process.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CONVERSOR_CROSS_QEMU} -L /usr/${CONVERSOR_CROSS_COMPILER})
if(CONVERSOR_CROSS_LIBS)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR
       -E LD_LIBRARY_PATH=${CONVERSOR_CROSS_LIBS}/usr/lib/${CONVERSOR_CROSS_MULTIARCH})
endif()
