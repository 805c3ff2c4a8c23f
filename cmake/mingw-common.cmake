# Cross-building for Windows with mingw-w64. The program itself uses no
# threads and is built by the win32 thread-model compilers, whose C++ library
# guards statics with the system's own calls (scripts/build-windows passes
# -DVIGIA_MINGW_THREADS=win32); the posix model, the default, brings its
# pthread library along and builds GoogleTest, which the win32 model does
# not. Included by the toolchain file of each processor, which sets
# CMAKE_SYSTEM_PROCESSOR and mingw_triple first.
set(VIGIA_MINGW_THREADS posix CACHE STRING "Thread model of the mingw-w64 compilers: posix or win32")
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-${VIGIA_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-${VIGIA_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
