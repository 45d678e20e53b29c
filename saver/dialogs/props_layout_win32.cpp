// LayoutPropsForm: the settings dialog's resize rule.
#include "dialogs/frm_props.h"
#include "forms/app.h"
#include "runtime/globals.h"

namespace qz::dialogs {

// Uses the global value when it is positive and otherwise the screen's; the layout multiplies
// pixel margins by it to get twips.
int32_t PropsTwipsPerPixelX() { return TwipsPerPixelX > 0 ? TwipsPerPixelX : forms::Screen::TwipsPerPixelX(); }
int32_t PropsTwipsPerPixelY() { return TwipsPerPixelY > 0 ? TwipsPerPixelY : forms::Screen::TwipsPerPixelY(); }

void LayoutPropsForm(frmProps& form, int32_t minWidth, int32_t minHeight) {
  const float px = static_cast<float>(PropsTwipsPerPixelX());
  const float py = static_cast<float>(PropsTwipsPerPixelY());

  // 1. Minimum size: enlarge and let the resize that follows lay out.
  if (minWidth > form.ScaleWidth() || minHeight > form.ScaleHeight()) {
    // Width minus ScaleWidth is the border and caption size, so the new outer width gives an inner
    // width of exactly minWidth: Width 9000, ScaleWidth 8880 and minWidth 9600 give 9720.
    if (minWidth > form.ScaleWidth()) form.SetWidth(form.Width() - form.ScaleWidth() + minWidth);
    if (minHeight > form.ScaleHeight()) form.SetHeight(form.Height() - form.ScaleHeight() + minHeight);
    return;
  }

  // 2. Place the controls; each step reads what the earlier ones set.
  auto& pre = form.fraPreview;
  // The preview takes all the width left of the properties frame, less a 15-pixel gap, and all the
  // height above the buttons, less 8 pixels.
  pre.Move(pre.Left(), pre.Top(), form.ScaleWidth() - pre.Left() - form.fraMainProps.Width() - 15 * px,
           form.ScaleHeight() - pre.Top() - form.cmdAccept.Height() - 8 * py);
  auto& pic = form.picPreview;
  pic.Move(pic.Left(), pic.Top(), pre.Width() - 2 * pic.Left(), pre.Height() - pic.Top() - 5 * py);
  // The properties frame depends on the preview width just set, and the theme controls then align
  // to it.
  form.fraMainProps.SetLeft(pre.Left() + pre.Width() + 10 * px);
  form.chkCycleThemes.SetLeft(form.fraMainProps.Left());
  form.lblTheme.SetLeft(form.fraMainProps.Left());
  form.cboTheme.SetLeft(form.lblTheme.Left() + form.lblTheme.Width());
  // cmdVideo's left comes from the preview's width alone, 10 pixels short of it, with no preview
  // left offset added.
  form.cmdVideo.SetLeft(pre.Width() - form.cmdVideo.Width() - 10 * px);
  form.cmdAccept.SetTop(pre.Top() + pre.Height() + 5 * py);
  // The dismiss button's right edge lines up with the preview's right edge, on the accept button's
  // row.
  form.cmdDismiss.Move(pre.Left() + pre.Width() - form.cmdDismiss.Width(), form.cmdAccept.Top());
}

}  // namespace qz::dialogs
