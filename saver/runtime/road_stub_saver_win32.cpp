// Stand-in for RunScreenSaver until the real one is built: does nothing, so the
// start ends quietly. Delete this file when the real entry point lands.
#include "runtime/launch.h"

namespace qz {

void RunScreenSaver() {}

}  // namespace qz
