# The game built for 64-bit Arm on an x86-64 Debian: Debian's aarch64 cross compiler over the
# multiarch arm64 libraries (libsdl2-dev:arm64 and the rest). Its programs, the atlas tool the
# build runs among them, run under qemu-user, which finds the arm64 libraries where multiarch
# puts them (so no -L: the cross compiler's own libc in /usr/aarch64-linux-gnu is another).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
