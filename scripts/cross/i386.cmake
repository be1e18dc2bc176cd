# 32-bit x86: see toolchain.cmake.
set(CONVERSOR_CROSS_PROCESSOR i686)
set(CONVERSOR_CROSS_COMPILER i686-linux-gnu)
set(CONVERSOR_CROSS_MULTIARCH i386-linux-gnu)
set(CONVERSOR_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake)

# qemu computes the x87 unit's FSIN and FCOS in double precision (FPATAN,
# FYL2X and F2XM1 it computes exactly), so under it the x87 backend's
# polar-to-rectangular digits are qemu's, not the unit's: those checks are
# left to x86-64 hardware, and the rest of the x87 tables run here.
set(CONVERSOR_EMULATED_X87_SINE ON)

# Under qemu-i386 7.2 a dynamically linked program hangs as it starts a
# second thread (scripts/cross/threads.cpp shows it without the engine):
# conversor-cli's batches convert on one thread here, and the engine's
# thread test is left out.
set(CONVERSOR_CROSS_ONE_THREAD ON)
