// The product's identity as the program's code reads it: name, version text
// and the version numbers (from the CMake project version).
#pragma once

#include <cstdint>

#include "base/product_version.h"

namespace qz {

// "QORV Zavad": window captions, message-box titles, template headers.
inline constexpr const char* kProductName = QZ_PRODUCT_NAME;
// "4.2": the version the captions show.
inline constexpr const char* kVersionText = QZ_VERSION_TEXT;
// Major, minor and revision (4, 2, 1000).
inline constexpr int32_t kVersionMajor = QZ_VERSION_MAJOR;
inline constexpr int32_t kVersionMinor = QZ_VERSION_MINOR;
inline constexpr int32_t kVersionRevision = QZ_VERSION_REVISION;

}  // namespace qz
