// A digest of everything a frame is drawn from: its size, the cameras, the main light,
// every mesh and sprite that is drawn (placement, mesh, materials, pictures and their versions)
// and the UI's triangles. Two frames with the same digest show the same picture, so a window
// whose digest has not changed need not be drawn again: an idle screen costs next to nothing.
#pragma once

#include <cstdint>

#include "engine/render/UIDrawList.h"

namespace engine {

std::uint64_t FrameDigest(int width, int height, const UIDrawList& ui);

}  // namespace engine
