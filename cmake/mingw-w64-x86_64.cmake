# Cross-build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKEX_BUILD_GUI=OFF
# (the window too: -DKEX_BUILD_GUI=ON -DKEX_QT_WINDOWS=$(scripts/build-qt-windows --prefix))
# Programs link statically, so a .exe needs no MinGW DLL beside it. When Wine is installed,
# ctest runs the programs through it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KEX_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread model: std::thread and std::mutex need it with GCC 12.
find_program(CMAKE_CXX_COMPILER NAMES ${KEX_MINGW_PREFIX}-g++-posix ${KEX_MINGW_PREFIX}-g++
             REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${KEX_MINGW_PREFIX}-gcc-posix ${KEX_MINGW_PREFIX}-gcc
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${KEX_MINGW_PREFIX}-windres)

# KEX_QT_WINDOWS: the static Qt for Windows that scripts/build-qt-windows makes, if any.
set(CMAKE_FIND_ROOT_PATH /usr/${KEX_MINGW_PREFIX} ${KEX_QT_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(KEX_WINE NAMES wine wine64)
if(KEX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KEX_WINE})
  # Wine shows the host's root folder as drive Z:, so a program under Wine reaches a file of
  # the build through "Z:" followed by its host path.
  set(KEX_WINE_DRIVE "Z:")
endif()
