// The form toolkit: forms, controls, control arrays and menus over real
// Win32 windows (ANSI API), with the event rules the windows of this
// program are written against.
//
// - Geometry is in the container's scale units: twips, or pixels where a
//   form or picture box uses pixel scale. Frames use their container's units.
// - A control keeps its properties in the object; the window mirrors them
//   while it exists. The object outlives its window: after a form unloads,
//   its controls still report their last values.
// - Events are raised as the VB runtime raises them, also when code sets a
//   value: Text raises Change (the text a box already has changes nothing,
//   its caret included); ListIndex and a check box's Value raise Click when
//   the value changes; a scroll bar's Value raises Change only when it
//   really changes.
// - Setters and lookups fail softly: they return false (or a neutral value)
//   and never throw. A missing index of a control array is a silent no-op.
// - Mouse, keyboard and help follow the VB runtime: a double-click raises
//   Click, DblClick and then only MouseUp; Alt and a caption's "&" letter
//   reach buttons, check boxes and the control after a label; F1 opens the
//   help context of the focused control, its containers or its form (or of
//   a highlighted menu item) in App::HelpFile.
//
// Windows only: every window, device context and bitmap is its Win32
// handle. One header per role, all included here: control.h (the Control
// base and the simple controls), list_controls.h, canvas.h (drawing surface,
// picture box, bitmaps), menu.h, control_array.h, form.h (forms and the
// application's window services). The rules that need no window are pure
// and tested natively: indexed_array.h (control-array indexes), units.h
// (twips and pixels), access_keys.h.
#pragma once

#include "forms/canvas.h"
#include "forms/control.h"
#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/list_controls.h"
#include "forms/menu.h"
