# Cross-compiling for 64-bit Windows with mingw-w64: the test build used
# where this machine's Wine cannot run 32-bit programs (no 32-bit Linux
# executables on the kernel). The deliverables are the i686 build.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QZ_MINGW_PREFIX x86_64-w64-mingw32)
set(QZ_WINE_NAMES wine64 wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
