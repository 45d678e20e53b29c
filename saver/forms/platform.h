// The platform side of the application services: implemented by the Win32
// shell in the Windows build and by quiet stand-ins in the native build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz::forms::platform {

void PumpMessages();
int32_t ShowMessageBox(const std::string& prompt, int32_t flags, const std::string& title);
bool ShowInputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                  std::string& out);
void SystemBeep();
int32_t TwipsPerPixelX();
int32_t TwipsPerPixelY();
int32_t ScreenWidthPx();
int32_t ScreenHeightPx();
std::vector<std::string> FontNames();
std::string ProgramFolder();
int32_t StartProgram(const std::string& commandLine, int16_t windowStyle);

}  // namespace qz::forms::platform
