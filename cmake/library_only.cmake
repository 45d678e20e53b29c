# The effect library alone and its native tests (preset native32): no
# program, no Windows code. Picks up the library's sources and tests through
# the same globs as the full build.
add_subdirectory(effect_library)
if(QZ_BUILD_TESTS)
  file(GLOB _tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/effect_library/tests/*_test.cpp)
  if(NOT _tests)
    message(FATAL_ERROR "no effect library tests found")
  endif()
  add_library(qz_library_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(qz_library_test_main PUBLIC GTest::gmock GTest::gtest)
  foreach(src ${_tests})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/effect_library/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE keldra_core qz_library_test_main)
    # Under CMAKE_CROSSCOMPILING_EMULATOR where the toolchain names one.
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "qemu")
      # Twice under qemu: on a processor with AVX2 ("max": the tests force
      # each blur path in turn), and on a 32-bit Atom without it ("n270": the
      # run-time choice takes SSE2, and qemu faults on any AVX2 instruction).
      add_test(NAME ${name}_noavx2 COMMAND ${name} --gtest_color=no)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT QEMU_CPU=max)
      set_tests_properties(${name}_noavx2 PROPERTIES TIMEOUT 600 ENVIRONMENT QEMU_CPU=n270)
    endif()
  endforeach()
endif()
