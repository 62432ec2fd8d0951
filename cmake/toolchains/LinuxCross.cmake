# Shared part of the cross toolchains for Debian's cross compilers. The including file sets
# BRENSO_CROSS_TRIPLE (e.g. aarch64-linux-gnu), BRENSO_CROSS_PROCESSOR and BRENSO_CROSS_QEMU (the
# qemu-user program for the processor). CMAKE_CROSSCOMPILING_EMULATOR lets CMake and CTest run the
# programs too: static ones need nothing else, dynamic ones the processor's loader and libraries
# from its multiarch packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${BRENSO_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${BRENSO_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BRENSO_CROSS_TRIPLE}-g++)

# Debian installs each cross toolchain's libraries and headers under /usr/<triple>, and the
# libraries of packages installed for the processor (multiarch, scripts/setup) under
# /usr/lib/<triple> with their headers in /usr/include, which the root / finds.
set(CMAKE_FIND_ROOT_PATH /usr/${BRENSO_CROSS_TRIPLE} /)
set(CMAKE_LIBRARY_ARCHITECTURE ${BRENSO_CROSS_TRIPLE})
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${BRENSO_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(BRENSO_CROSS_EMULATOR NAMES ${BRENSO_CROSS_QEMU}-static ${BRENSO_CROSS_QEMU})
if(BRENSO_CROSS_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BRENSO_CROSS_EMULATOR})
endif()
