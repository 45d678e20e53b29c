// Stand-in for the welcome window until it is built: shows nothing. Delete
// this file when the real one lands.
#include "info/welcome.h"

namespace qz::info {

void ShowWelcomeWindow() {}

}  // namespace qz::info
