# 64-bit ARM (phones and tablets): Debian's g++-aarch64-linux-gnu, run under qemu-aarch64.
set(BRENSO_CROSS_TRIPLE aarch64-linux-gnu)
set(BRENSO_CROSS_PROCESSOR aarch64)
set(BRENSO_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
