# Build conventions shared by every module.
#
#   <module>/*.cpp              pure logic: both builds (no <windows.h>)
#   <module>/*_win32.cpp        Win32 shells: Windows build only
#   <module>/tests/*_test.cpp   one GoogleTest program per file, both builds
#   <module>/tests/*_wintest.cpp  one GoogleTest program per file, Windows build only (Wine)
#   bench/*_bench.cpp           one Google Benchmark program per file, bench build only
#
# Every test program links the whole program's libraries (as one group) and
# the static effect-library core, so tests never need CMake edits.

set(QZ_WIN32_LIBS user32 gdi32 advapi32 comdlg32 comctl32 shell32 ole32 oleaut32 uuid avifil32 msvfw32 winmm version)

if(QZ_BUILD_TESTS AND NOT TARGET GTest::gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main gmock gmock_main)
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE -w)
    endif()
  endforeach()
endif()

# qz_module(<target> <dir>): a static library of the module's sources.
function(qz_module target dir)
  file(GLOB _all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(_srcs "")
  foreach(f ${_all})
    if(f MATCHES "_win32\\.cpp$")
      if(WIN32)
        list(APPEND _srcs ${f})
      endif()
    else()
      list(APPEND _srcs ${f})
    endif()
  endforeach()
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/saver ${PROJECT_SOURCE_DIR}/effect_library/include)
    if(WIN32)
      target_link_libraries(${target} PUBLIC ${QZ_WIN32_LIBS})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/saver ${PROJECT_SOURCE_DIR}/effect_library/include)
  endif()
  if(_srcs)
    set_property(GLOBAL APPEND PROPERTY QZ_PROGRAM_LIBS ${target})
  endif()
  qz_module_tests(${dir})
endfunction()

# Tests of a folder: collected now, created once every library exists.
function(qz_module_tests dir)
  file(GLOB _t CONFIGURE_DEPENDS ${dir}/tests/*_test.cpp)
  file(GLOB _w CONFIGURE_DEPENDS ${dir}/tests/*_wintest.cpp)
  set_property(GLOBAL APPEND PROPERTY QZ_TEST_SOURCES ${_t})
  if(WIN32)
    set_property(GLOBAL APPEND PROPERTY QZ_TEST_SOURCES ${_w})
  endif()
endfunction()

# One test program from one source file.
function(qz_add_test_program src)
  get_filename_component(name ${src} NAME_WE)
  get_property(_libs GLOBAL PROPERTY QZ_PROGRAM_LIBS)
  add_executable(${name} ${src})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/saver ${PROJECT_SOURCE_DIR}/effect_library/include
                             ${PROJECT_SOURCE_DIR}/effect_library/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE "$<LINK_GROUP:RESCAN,${_libs}>" keldra_core qz_test_support GTest::gmock GTest::gtest)
  if(WIN32)
    target_link_libraries(${name} PRIVATE ${QZ_WIN32_LIBS})
    # Console subsystem so that ctest sees the output.
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "QZ_BIN_DIR=${CMAKE_BINARY_DIR}/bin;QZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(WIN32)
    add_dependencies(${name} KELDRA qorv_zavad)
    # Under Wine every test program shares one prefix and so one registry
    # (tests reset HKCU\\SOFTWARE\\QORV): never two at once.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK qorv_registry)
  endif()
endfunction()
