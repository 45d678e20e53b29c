# The fuzz targets of the readers of outside input (preset fuzz): clang's
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer (those two
# come from QZ_SANITIZE), over the pure-logic modules the readers live in.
# Only what the targets need is built: base, settings and the native forms
# services as their modules; single sources of the higher layers (the
# command line, the dialogs' field rules) are compiled into their target.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "the fuzz targets need clang (libFuzzer): use the preset fuzz")
endif()
if(NOT QZ_SANITIZE)
  message(FATAL_ERROR "the fuzz targets run under the sanitizers: set QZ_SANITIZE")
endif()

# Every object gets the fuzzer's coverage hooks; only the targets link its
# main.
add_compile_options(-fsanitize=fuzzer-no-link)

set(QZ_PRODUCT_NAME "QORV Zavad")
configure_file(${PROJECT_SOURCE_DIR}/saver/base/product_version.h.in
               ${CMAKE_BINARY_DIR}/generated/base/product_version.h @ONLY)
set(_saver ${PROJECT_SOURCE_DIR}/saver)
qz_module(qz_base     ${_saver}/base)
target_include_directories(qz_base PUBLIC ${CMAKE_BINARY_DIR}/generated)
qz_module(qz_settings ${_saver}/settings DEPENDS qz_base)
qz_module(qz_forms    ${_saver}/forms    DEPENDS qz_settings qz_base)

add_subdirectory(tests/fuzz)
