// Program start-up.
#pragma once

namespace qz {

// Runs the program: reads the command line and takes its road. Returns the
// process exit code.
int Main();

}  // namespace qz
