// The field helpers live in the form toolkit (forms/field_helpers.h), where
// the video dialog reaches them too; the dialogs keep their names.
#pragma once

#include "forms/field_helpers.h"

namespace qz::dialogs {

// The key codes the fields step with (KeyDown's keyCode).
constexpr int16_t kKeyUp = 38;
constexpr int16_t kKeyDown = 40;

using forms::ClampFieldInteger;
using forms::ClampFieldText;
using forms::ClampTextBoxValue;
using forms::FieldNumber;
using forms::FilterDecimalKey;
using forms::FilterDecimalKeyText;
using forms::FilterDigitKey;
using forms::FindListIndex;
using forms::kClampDecimal;
using forms::kClampInteger;
using forms::kClampInteger2;
using forms::RoundToInteger;
using forms::RoundToLong;
using forms::SetupSpinner;
using forms::SpinSmallChange;
using forms::SpinValueFromText;
using forms::StepFieldText;

}  // namespace qz::dialogs
