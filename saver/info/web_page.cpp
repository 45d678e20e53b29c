#include "info/web_page.h"

#include "base/product.h"
#include "forms/app.h"

namespace qz::info {

// The shell itself: false when its function cannot be had.
bool PlatformShellOpen(const ShellOpenRequest& request);

namespace {
std::function<bool(const ShellOpenRequest&)>& Handler() {
  static std::function<bool(const ShellOpenRequest&)> handler;
  return handler;
}
}  // namespace

void SetShellOpenHandler(std::function<bool(const ShellOpenRequest&)> handler) { Handler() = std::move(handler); }

std::string WebPageUnreachableText(const std::string& address) {
  return "The Web Page could not be reached.\r\n\r\nURL:  " + address;
}

void OpenWebPage(intptr_t ownerWindow, const std::string& address) {
  const ShellOpenRequest request{ownerWindow, "Open", address};
  const bool made = Handler() ? Handler()(request) : PlatformShellOpen(request);
  if (!made) forms::MsgBox(WebPageUnreachableText(address), forms::vbInformation, kProductName);
}

#ifndef _WIN32
// The native build has no shell: the request cannot be made.
bool PlatformShellOpen(const ShellOpenRequest&) { return false; }
#endif

}  // namespace qz::info
