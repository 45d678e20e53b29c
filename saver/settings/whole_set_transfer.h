// The whole set of effect settings moved as one unit between the settings
// dialog's controls (the working copy), the registry (the stored copy) and
// template files. Each operation hands the cycle ranges (TransferCycleRanges)
// and the display group (TransferDisplaySettings) the same direction.
//
// Every step runs by itself: a value a control refuses, or a registry or
// file call that fails, is skipped and the next step runs. Nothing here
// shows a message; the results say what the caller must tell.
#pragma once

#include <string>

#include "settings/template_file.h"
#include "settings/working_copy.h"

namespace qz {

// Registry -> dialog: the display group, the hue fields, the trail box, the
// effect fields, lists and the cycling switch, the cycle ranges (cycle list
// on its first slot) and the theme-cycling switch; missing values take
// their catalogue defaults. Stores nothing.
void CyclePropsRegToArrays(SettingsWorkingCopy& form);

// Dialog -> registry, after the registry write test: AnimationType 0, the
// theme-cycling switch, the display group, [GenColor], [Zavad] and the
// cycle ranges. False when the write test failed: nothing was stored, and
// the caller shows kRegistryReadOnlyMessage.
bool CyclePropsArraysToReg(SettingsWorkingCopy& form);

// Factory values -> dialog; stores at once the display group's factory
// values, the factory [Advanced] values, DidorCycleProps 0 and the factory
// cycle ranges (loaded back into the arrays). [Zavad] and [GenColor] reach
// the registry only through CyclePropsArraysToReg.
void CyclePropsResetToFactory(SettingsWorkingCopy& form);

// TemplatePath -> dialog (and the cycle arrays); its [Advanced] values go
// straight to the registry. A file that cannot be read, or that holds no
// template (CheckTemplate), changes nothing; the result says which.
TemplateCheck CyclePropsTempToArrays(SettingsWorkingCopy& form);

// Dialog, the stored [Advanced] values and the cycle arrays -> the template
// TemplatePath, put in place in one step. False when the file could not be
// written (an earlier file of that name is then unchanged).
bool CyclePropsArraysToTemp(SettingsWorkingCopy& form);

// The template file at path -> the registry, each value with its catalogue
// default when the template lacks it: [GenColor], [Zavad] and the cycle
// ranges, with includeAll also the render size, the filter index,
// AnimationType and [Advanced]. TemplatePath is left as it was. A file that
// cannot be read, or that holds no template, changes nothing.
void CyclePropsTempToRegArrays(const std::string& path, bool includeAll);

}  // namespace qz
