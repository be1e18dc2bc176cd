# 64-bit ARM: see toolchain.cmake.
set(CONVERSOR_CROSS_PROCESSOR aarch64)
set(CONVERSOR_CROSS_COMPILER aarch64-linux-gnu)
set(CONVERSOR_CROSS_MULTIARCH aarch64-linux-gnu)
set(CONVERSOR_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake)
