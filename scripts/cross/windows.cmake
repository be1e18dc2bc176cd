# Cross-compiling the program for 64-bit Windows with Debian's mingw-w64
# (its posix thread model, which std::thread needs), run by Wine.
# scripts/windows-build.sh passes CONVERSOR_WINDOWS_DEPS, the folder where
# it installed the dependencies it built for Windows (libjpeg-turbo, GMP,
# MPFR, GoogleTest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile projects read this file again without the cache: keep the path.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONVERSOR_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CONVERSOR_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file each, needing no DLL beyond Windows' own, without symbols.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -s")

# Tests run under Wine, in a prefix of the build's own (made by
# windows-build.sh before the build), without Wine's debug output and
# without its offers to install Mono or Gecko; wine-run.sh keeps the
# prefix's server up between tests.
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=" ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
