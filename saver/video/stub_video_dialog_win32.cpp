// Stand-ins for the video dialog and the frame capture until they are
// built: they do nothing. Delete this file when the real ones land.
#include "video/video_dialog.h"

namespace qz::video {

void ShowVideoDialog() {}
void CopyFrameToClipboard(forms::PictureBox&, bool) {}
void SaveCaptureBitmap(forms::PictureBox&, bool, bool) {}

}  // namespace qz::video
