# Cross-builds for 64-bit ARM Linux (phones' processors) with Debian's cross compilers
# (crossbuild-essential-arm64) against the arm64 multiarch development packages, and runs
# what the build and the tests execute under qemu's user-mode emulator.
# scripts/install-deps.sh --arm64 installs all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 libraries sit beside the machine's own in multiarch folders; headers are shared.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# The emulator finds the arm64 loader and C library where multiarch puts them (/lib), as a
# phone's system would. Not with -L /usr/aarch64-linux-gnu: under that prefix qemu 7.2 spins
# for ever in the first pthread_create.
# A full path, since the tests that start the built game name it to execve.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)
