#include "runtime/stop_messages.h"

namespace qz {

bool IsStopMessage(uint32_t msg, uintptr_t wParam) {
  switch (msg) {
    case kMsgDestroy: return true;
    // The low four bits of a system command are the system's own.
    case kMsgSysCommand: return (wParam & 0xFFF0) == kScMonitorPower;
    case kMsgPowerBroadcast: return wParam == kPbtApmSuspend || wParam == kPbtApmStandby;
    default: return false;
  }
}

void WriteDebugLog(std::string_view /*text*/, bool /*enabled*/, std::string_view /*fileName*/) {}

}  // namespace qz
