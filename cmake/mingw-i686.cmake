# Cross-compiling for 32-bit Windows with mingw-w64: the deliverables.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QZ_MINGW_PREFIX i686-w64-mingw32)
set(QZ_WINE_NAMES wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
