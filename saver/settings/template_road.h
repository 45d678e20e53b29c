// The template launch mode's first step, owned by the settings store: the
// whole-set transfer of a template file into the registry
// (CyclePropsTempToRegArrays with everything included).
#pragma once

#include <string>

namespace qz {

// Applies the template file `path` to the stored settings, display, general
// and advanced values included. The saver run follows in any case.
void ApplyTemplateToRegistry(const std::string& path);

}  // namespace qz
