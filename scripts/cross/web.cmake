# Compiling for the browser: emscripten's own platform file, and what the
# project needs of it. scripts/web-build.sh passes CONVERSOR_WEB_DEPS, the
# folder where it installed GMP, MPFR and GoogleTest built for WebAssembly.

# Emscripten calls its processor x86 by default, which would build the x87
# backend's inline assembly.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
# ctest runs every test program under node. Node's own fetch cannot load the
# .wasm beside a program by its path; without it the program reads the file.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emcc and em++ run from any shell, scripts/web-build.sh's or not: the
# machine's node may not search Debian's folder of node modules, where
# emscripten's acorn is; and Debian's Python, not one that comes first in
# PATH through a version manager's shim, which takes many times as long to
# start once per file.
set(conversor_web_launcher env NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3)
# Compiled through ccache where it is installed, as every other build is
# (CMakePresets.json): a hit also saves em++'s own start.
find_program(CONVERSOR_CCACHE ccache)
foreach(language C CXX)
  if(CONVERSOR_CCACHE)
    set(CMAKE_${language}_COMPILER_LAUNCHER ${conversor_web_launcher} ${CONVERSOR_CCACHE})
  else()
    set(CMAKE_${language}_COMPILER_LAUNCHER ${conversor_web_launcher})
  endif()
  set(CMAKE_${language}_LINKER_LAUNCHER ${conversor_web_launcher})
endforeach()

# try_compile projects read this file again without the cache: keep the path.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONVERSOR_WEB_DEPS)
list(APPEND CMAKE_FIND_ROOT_PATH ${CONVERSOR_WEB_DEPS})

# The engine reports errors by C++ exceptions, which emscripten leaves
# uncatchable unless told; WebAssembly's own exceptions cost nothing on the
# path that throws none.
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -include ${CMAKE_CURRENT_LIST_DIR}/web-bit-cast.h")
# The differential tests hold their corpus whole: more than the 16 MiB a
# program starts with.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")

# No threads in the browser build: the engine's thread test is left out.
set(CONVERSOR_CROSS_ONE_THREAD ON)
