// A digest of everything a frame is drawn from: its size, the cameras, the main light,
// every mesh and sprite that is drawn (placement, mesh, materials, pictures and their versions)
// and the UI's triangles. Two frames with the same digest show the same picture, so a window
// whose digest has not changed need not be drawn again: an idle screen costs next to nothing.
#pragma once

#include <cstdint>

#include "engine/render/UIDrawList.h"

namespace engine {

class Mesh;
class MeshRenderer;
class Sprite;
class SpriteRenderer;

std::uint64_t FrameDigest(int width, int height, const UIDrawList& ui);
// The digest of one renderer as drawn now: what it draws and where, with what materials.
std::uint64_t Digest(const MeshRenderer& renderer, const Mesh& mesh);
std::uint64_t Digest(const SpriteRenderer& renderer, const Sprite& sprite);
// The digest of the UI's triangles, their pictures and their clipping.
std::uint64_t Digest(const UIDrawList& ui);

}  // namespace engine
