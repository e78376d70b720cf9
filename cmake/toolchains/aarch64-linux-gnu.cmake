# Cross build for 64-bit ARM Linux with Debian's cross toolchain (crossbuild-essential-arm64) and the
# arm64 builds of the game's libraries installed beside the native ones (scripts/setup). Programs
# built here run through the user-mode emulator: CTest, test discovery and the tests that start the
# game as a child process all go through CMAKE_CROSSCOMPILING_EMULATOR, so no binfmt is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)

# Headers are shared with the native build (/usr/include); libraries and CMake packages come only
# from the arm64 folders.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config reads only the arm64 package files, plus the folder where scripts/setup unpacked the
# one development package that cannot be installed for two architectures at once.
set(ENV{PKG_CONFIG_LIBDIR}
    "/opt/twinsight-cross/arm64/lib/pkgconfig:/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
