# Build conventions shared by every module.
#
#   <module>/*.cpp              pure logic: both builds (no <windows.h>)
#   <module>/*_win32.cpp        Win32 shells: Windows build only
#   <module>/tests/*_test.cpp   one GoogleTest program per file, both builds
#   <module>/tests/*_wintest.cpp  one GoogleTest program per file, Windows build only (Wine)
#   bench/*_bench.cpp           one Google Benchmark program per file, bench build only
#
# A test program links its folder's module (which brings the modules that
# one depends on), so tests never need CMake edits.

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

# qz_no_default_manifest(<target>): some mingw-w64 toolchains link a
# default manifest of their own into every program (it names supported
# Windows versions, which changes the version Windows reports); an empty
# object of that name found first keeps the program's own manifest the only
# one.
function(qz_no_default_manifest target)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=default-manifest.o
                  OUTPUT_VARIABLE _default OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT (IS_ABSOLUTE "${_default}" AND EXISTS "${_default}"))
    return()
  endif()
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/no_default_manifest)
  file(MAKE_DIRECTORY ${_dir})
  file(WRITE ${_dir}/empty.c "")
  execute_process(COMMAND ${CMAKE_C_COMPILER} -c ${_dir}/empty.c -o ${_dir}/default-manifest.o RESULT_VARIABLE _made)
  if(NOT _made EQUAL 0)
    message(FATAL_ERROR "cannot build the empty object that keeps ${_default} out of ${target}")
  endif()
  target_link_options(${target} PRIVATE -B${_dir}/)
endfunction()

# qz_module(<target> <dir> [DEPENDS <module>...] [TEST_LIBS <lib>...]):
# a static library of the folder's sources that links the modules it
# depends on (so a call into a module it does not name fails to link). No
# target for a folder that does not exist. The folder's tests link the
# module (and TEST_LIBS).
function(qz_module target dir)
  cmake_parse_arguments(M "" "" "DEPENDS;TEST_LIBS" ${ARGN})
  if(NOT IS_DIRECTORY ${dir})
    return()
  endif()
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
    target_link_libraries(${target} PUBLIC ${M_DEPENDS})
    if(WIN32)
      target_link_libraries(${target} PUBLIC ${QZ_WIN32_LIBS})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/saver ${PROJECT_SOURCE_DIR}/effect_library/include)
    target_link_libraries(${target} INTERFACE ${M_DEPENDS})
  endif()
  qz_module_tests(${dir} LIBS ${target} ${M_TEST_LIBS})
endfunction()

# qz_module_tests(<dir> [LIBS <lib>...] [PRIVATE_INCLUDE <dir>...]): the
# folder's tests, each linking LIBS (and seeing PRIVATE_INCLUDE). Collected
# now, created once every library exists.
function(qz_module_tests dir)
  cmake_parse_arguments(T "" "" "LIBS;PRIVATE_INCLUDE" ${ARGN})
  file(GLOB _t CONFIGURE_DEPENDS ${dir}/tests/*_test.cpp)
  if(WIN32)
    file(GLOB _w CONFIGURE_DEPENDS ${dir}/tests/*_wintest.cpp)
    list(APPEND _t ${_w})
  endif()
  foreach(src ${_t})
    get_filename_component(name ${src} NAME_WE)
    set_property(GLOBAL PROPERTY QZ_TEST_LIBS_${name} ${T_LIBS})
    set_property(GLOBAL PROPERTY QZ_TEST_INCLUDES_${name} ${T_PRIVATE_INCLUDE})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QZ_TEST_SOURCES ${_t})
endfunction()

# One test program from one source file.
function(qz_add_test_program src)
  get_filename_component(name ${src} NAME_WE)
  get_property(_libs GLOBAL PROPERTY QZ_TEST_LIBS_${name})
  get_property(_includes GLOBAL PROPERTY QZ_TEST_INCLUDES_${name})
  add_executable(${name} ${src})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/saver ${PROJECT_SOURCE_DIR}/effect_library/include
                             ${_includes} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${_libs} qz_test_support GTest::gmock GTest::gtest)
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
