// The one way the program opens a web page or a mail link: the shell's
// "Open" verb on the address, so the user's browser or mail program takes
// it. Every link of the Help menu, the About box and the diagnostics window
// goes through OpenWebPage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qz::info {

// Hands the address to the shell (ShellExecuteA: owner window or 0, verb
// "Open", no parameters, no folder, SW_SHOWNORMAL) and returns once the
// shell has taken it; the shell's answer is not examined (it reports a
// missing browser itself). Only when the request cannot be made at all
// (the shell's function cannot be had) is WebPageUnreachableText shown in
// an information box titled with the product name.
void OpenWebPage(intptr_t ownerWindow, const std::string& address);

// "The Web Page could not be reached." CR LF CR LF "URL:  " and the address.
std::string WebPageUnreachableText(const std::string& address);

// One request to the shell.
struct ShellOpenRequest {
  intptr_t owner = 0;
  std::string verb;
  std::string address;
};

// Test seam: with a handler installed, OpenWebPage hands it the request
// instead of the shell; the handler returns whether the request could be
// made. An empty function restores the shell.
void SetShellOpenHandler(std::function<bool(const ShellOpenRequest&)> handler);

}  // namespace qz::info
