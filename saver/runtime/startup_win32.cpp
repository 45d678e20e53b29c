#include "runtime/startup.h"

namespace qz {

int Main() { return 0; }

}  // namespace qz
