/*
 * Defines the shared runtime globals with their start-up defaults: nothing cancelled, the
 * settings-dialog run mode, the NT platform id, 32 bits per pixel, a 10 ms frame delay and a
 * performance multiplier of 1. The buffers, the monitor lists and the zeroed colour table stay
 * empty until the set-up code fills them.
 */
#include "runtime/globals.h"

namespace qz {

int16_t G_bCancel = 0;
int32_t RunMode = 0;

int32_t OsPlatformId = 2;
int32_t PreviewParentHwnd = 0;
int16_t MultiMonitorMode = 0;
int32_t PerfLogInterval = 0;

int16_t SecondaryMonitorCount = 0;
std::vector<int32_t> MonTop, MonLeft, MonWidth, MonHeight;
int16_t VirtualRight = 0, VirtualBottom = 0;

int32_t BitsPerPixel = 32;

int32_t FrameDelayMs = 10;
int32_t FrameStartTick = 0;

float PerfMult = 1.0f;
int32_t EffectFPC = 0;

int32_t FrameWidth = 0, FrameHeight = 0, FramePitch = 0;
int32_t CenterX = 0, CenterY = 0;
float ProjScale = 0.0f;
int32_t PlotMaxX = 0, PlotMaxY = 0;

std::vector<int32_t> GlowBuffer;
std::vector<int32_t> OutputBuffer;

int32_t HueConeTable[kHueConeTableSize] = {};

}  // namespace qz
