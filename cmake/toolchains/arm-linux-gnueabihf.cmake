# 32-bit ARM with hardware floating point (older phones): Debian's g++-arm-linux-gnueabihf, run
# under qemu-arm. It has no 128-bit integer, so the fixed-point kernels take the portable path.
set(BRENSO_CROSS_TRIPLE arm-linux-gnueabihf)
set(BRENSO_CROSS_PROCESSOR arm)
set(BRENSO_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
