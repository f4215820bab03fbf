/*
 * Boils what a frame is drawn from down to one 64-bit number by feeding plain values into a
 * running hash. FrameDigest adds the size, the cameras and light, the meshes, the sprites and the
 * UI, in that fixed order; each mesh or sprite renderer is hashed on its own first and only its
 * result is added. Order counts, so the same renderers listed differently give another number.
 * Objects go in by address, so digests are comparable only within one run.
 */
#include "engine/render/FrameDigest.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Fnv1a.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using Hasher = Fnv1a;

// Every camera: the main one and those that draw into pictures the UI shows.
void AddCamerasAndLight(Hasher& h, int width, int height) {
    // Added even when null, so handing the main role from one camera to another shows although
    // neither camera changed.
    h.Add(static_cast<const void*>(Camera::Main()));
    for (const Camera* camera : RenderScene::Cameras().Items()) {
        if (!camera->IsAlive()) continue;
        h.Add(static_cast<const void*>(camera));
        h.Add(static_cast<const void*>(camera->targetTexture));
        h.Add(camera->WorldToCameraMatrix());
        h.Add(camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)));
        h.Add(camera->backgroundColor);
        h.Add(camera->cullingMask);
    }
    if (const Light* light = Light::Main()) {
        h.Add(light->Direction());
        h.Add(light->color);
        h.Add(light->intensity);
    }
}

void AddMeshes(Hasher& h) {
    for (const MeshRenderer* r : RenderScene::MeshRenderers().Items()) {
        if (!r->IsAlive()) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        // A renderer with no filter or no mesh adds nothing.
        if (filter && filter->mesh) h.Add(Digest(*r, *filter->mesh));
    }
}

void AddSprites(Hasher& h) {
    for (const SpriteRenderer* r : RenderScene::SpriteRenderers().Items()) {
        if (r->IsAlive() && r->sprite) h.Add(Digest(*r, *r->sprite));
    }
}

void AddUI(Hasher& h, const UIDrawList& ui) {
    for (const UIDrawBatch& batch : ui) {
        h.Add(batch.texture);
        h.Add(batch.clipX);
        h.Add(batch.clipY);
        h.Add(batch.clipWidth);
        h.Add(batch.clipHeight);
        // The count marks where a batch ends: without it, vertices could move from one batch to
        // the next and feed much the same bytes.
        h.Add(batch.vertices.size());
        for (const UIVertex& v : batch.vertices) {
            h.Add(v.position);
            h.Add(v.color);
            h.Add(v.uv0);
        }
        // Hashed as one run of raw bytes, which relies on the indices being 32 bits wide.
        h.Bytes(batch.indices.data(), batch.indices.size() * sizeof(std::uint32_t));
    }
}

}  // namespace

std::uint64_t Digest(const MeshRenderer& r, const Mesh& mesh) {
    Hasher h;
    h.Add(static_cast<const void*>(&mesh));
    // A mesh changed in place keeps its address, so its version goes in as well.
    h.Add(mesh.Version());
    h.Add(r.GetGameObject().Layer());
    h.Add(r.GetTransform().LocalToWorld());
    // Materials count by what they hold, not by address: a colour changed in place shows, and
    // swapping in an equal material does not.
    for (int i = 0; i < r.MaterialCount(); ++i) {
        const Material& m = *r.GetMaterial(i);
        h.Add(m.mainTexture);
        h.Add(m.color);
        h.Add(m.shading);
    }
    return h.Value();
}

std::uint64_t Digest(const SpriteRenderer& r, const Sprite& sprite) {
    Hasher h;
    h.Add(static_cast<const void*>(&sprite));
    h.Add(sprite.texture);
    h.Add(r.GetGameObject().Layer());
    h.Add(r.GetTransform().LocalToWorld());
    h.Add(r.color);
    h.Add(r.flipX);
    h.Add(r.flipY);
    h.Add(r.sortingOrder);
    return h.Value();
}

std::uint64_t Digest(const UIDrawList& ui) {
    Hasher h;
    AddUI(h, ui);
    return h.Value();
}

std::uint64_t FrameDigest(int width, int height, const UIDrawList& ui) {
    Hasher h;
    h.Add(width);
    h.Add(height);
    AddCamerasAndLight(h, width, height);
    AddMeshes(h);
    AddSprites(h);
    AddUI(h, ui);
    return h.Value();
}

}  // namespace engine
