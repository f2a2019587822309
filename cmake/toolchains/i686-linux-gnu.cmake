# The game built for 32-bit x86 on a 64-bit Debian: Debian's i686 cross compiler over the
# multiarch i386 libraries (libsdl2-dev:i386 and the rest). Its programs, the atlas tool the
# build runs among them, run on the machine itself. The top CMakeLists.txt chooses SSE2 maths
# for 32-bit x86 (STARVOLLEY_X87 for the x87 unit's).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
