#include "runtime/frame_surface.h"

#include "runtime/blend_present.h"
#include "runtime/render_surface.h"

namespace qz {

// A surface that goes away is no longer a place to present to.
FrameSurface::~FrameSurface() {
  if (SaverSurface == this) SaverSurface = nullptr;
}

RenderTarget::~RenderTarget() {
  if (RenderTargetBox == this) RenderTargetBox = nullptr;
}

}  // namespace qz
