# big-endian 64-bit IBM Z: see toolchain.cmake.
set(CONVERSOR_CROSS_PROCESSOR s390x)
set(CONVERSOR_CROSS_COMPILER s390x-linux-gnu)
set(CONVERSOR_CROSS_MULTIARCH s390x-linux-gnu)
set(CONVERSOR_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake)
