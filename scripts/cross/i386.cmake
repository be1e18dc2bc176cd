# 32-bit x86: see toolchain.cmake.
set(CONVERSOR_CROSS_PROCESSOR i686)
set(CONVERSOR_CROSS_COMPILER i686-linux-gnu)
set(CONVERSOR_CROSS_MULTIARCH i386-linux-gnu)
set(CONVERSOR_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake)
