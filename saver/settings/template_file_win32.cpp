// Puts a finished template in place of the old one in one step.
#include <windows.h>

#include "settings/template_file.h"

namespace qz {

bool ReplaceFileWith(const std::string& source, const std::string& target) {
  return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace qz
