// The command-line parser on any process command line, and on any text as
// the arguments themselves.
// Checks: the argument text is the tail of the command line; every text
// takes exactly one road, the one its first two characters (or its
// extension) choose; only the preview and password roads carry a window
// handle, the leading number of what follows the switch.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "runtime/command_line.h"

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void CheckRoad(std::string_view args) {
  const qz::CommandLineRoad r = qz::ClassifyCommandLine(args);
  const std::string sw = Upper(args.substr(0, 2));
  const bool blank = args.find_first_not_of(' ') == std::string_view::npos;
  switch (r.road) {
    case qz::Road::Settings:
      FUZZ_CHECK(blank || sw == "/C");
      break;
    case qz::Road::Saver:
      FUZZ_CHECK(sw == "/S");
      break;
    case qz::Road::Preview:
      FUZZ_CHECK(sw == "/P");
      break;
    case qz::Road::Password:
      FUZZ_CHECK(sw == "/A");
      break;
    case qz::Road::Template:
      FUZZ_CHECK(args.size() >= 4 && Upper(args.substr(args.size() - 4)) == ".LIG");
      break;
    case qz::Road::SaverDefault:
      break;
    default:
      FUZZ_CHECK(!"a road outside the list");
  }
  if (!blank && (sw == "/C" || sw == "/S" || sw == "/P" || sw == "/A")) {
    FUZZ_CHECK(r.road != qz::Road::Template && r.road != qz::Road::SaverDefault);
  }
  if (r.road == qz::Road::Preview || r.road == qz::Road::Password) {
    FUZZ_CHECK(r.handle == qz::SwitchHandle(args));
  } else {
    FUZZ_CHECK(r.handle == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line = qz::fuzz::Text(data, size);
  const std::string args = qz::ArgumentText(line);
  FUZZ_CHECK(args.size() <= line.size());
  FUZZ_CHECK(line.compare(line.size() - args.size(), args.size(), args) == 0);
  CheckRoad(args);
  CheckRoad(line);
  return 0;
}
