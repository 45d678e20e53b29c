// Stand-in for ApplyTemplateToRegistry until the real one is built: does nothing, so the
// start ends quietly. Delete this file when the real entry point lands.
#include "settings/template_road.h"

namespace qz {

void ApplyTemplateToRegistry(const std::string&) {}

}  // namespace qz
