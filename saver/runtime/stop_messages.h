// The system messages that stop a running animation in the full-screen run
// and the preview: the window destroyed, the monitor switched off, the
// system suspending or going to standby. Pure rules of the window hooks
// (window_hooks.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace qz {

constexpr uint32_t kMsgDestroy = 0x0002;         // WM_DESTROY
constexpr uint32_t kMsgSysCommand = 0x0112;      // WM_SYSCOMMAND
constexpr uint32_t kMsgPowerBroadcast = 0x0218;  // WM_POWERBROADCAST
constexpr uintptr_t kScMonitorPower = 0xF170;    // SC_MONITORPOWER
constexpr uintptr_t kPbtApmSuspend = 4;          // PBT_APMSUSPEND
constexpr uintptr_t kPbtApmStandby = 5;          // PBT_APMSTANDBY

// Whether a message stops the animation: WM_DESTROY; WM_SYSCOMMAND whose
// command, with the four low bits the system uses internally masked off, is
// SC_MONITORPOWER; WM_POWERBROADCAST with PBT_APMSUSPEND or PBT_APMSTANDBY.
bool IsStopMessage(uint32_t msg, uintptr_t wParam);

// The message-log writer of the window procedures: it returns at once and
// writes nothing.
void WriteDebugLog(std::string_view text, bool enabled, std::string_view fileName);

}  // namespace qz
