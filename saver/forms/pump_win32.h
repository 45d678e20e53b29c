// The toolkit's message dispatch, shared by DoEvents and the modal loops.
#pragma once

#include <windows.h>

namespace qz::forms {

// Returns true when the message was consumed (keyboard interface of forms).
using PreTranslateFn = bool (*)(MSG& msg);
void SetPreTranslateHook(PreTranslateFn fn);

// Translates and dispatches one message through the hook.
void DispatchOne(MSG& msg);

}  // namespace qz::forms
