/*
 * Turns the scene's mesh renderers into instanced GL draws, in one call of Draw for each view.
 * Collect walks the renderers, Add rejects or measures one and picks its mesh, and AddSubmesh
 * files an Item for each submesh in the opaque or the transparent list. Both lists are sorted and
 * only then uploaded, because an item's place in them is also its instance's place in the buffer.
 * DrawItems then runs once over each list, merging neighbours with equal keys. The lists, the
 * buffer and the per-variant uniform flags are members reused from call to call, and a current GL
 * context is needed throughout.
 */
#include "engine/render/gl/MeshPass.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {
namespace {

// All that must match for two items to share a draw call. Anything that changes the program, the
// bound texture array, the culling or the index range belongs here; what differs per instance
// (pose, colour, layer) must stay out, or batches fall apart.
auto BatchKey(const auto& item) {
    return std::make_tuple(item.mesh, item.submesh, item.array, item.lit, item.underlay, item.cull);
}

// Points the bound vertex array at the instance that starts a batch, by byte offset, so no
// base-instance draw call is needed. With 160-byte instances, a batch starting at 3 reads its
// colour at 3 * 160 + 7 * 16 = 592. The offsets mirror the order of the fields in Instance and
// must change with it.
void SetInstanceAttributes(std::size_t firstInstance, std::size_t instanceSize) {
    const auto stride = static_cast<GLsizei>(instanceSize);
    auto pointer = [&](GLuint location, GLint size, std::size_t offset) {
        GL_CALL(
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(firstInstance * instanceSize + offset)));
    };
    for (GLuint c = 0; c < 4; ++c)
        pointer(kInstanceModel + c, 4, c * sizeof(Vector4));
    // Each column is stored as a Vector4 but read as three floats; the fourth is only padding.
    for (GLuint c = 0; c < 3; ++c)
        pointer(kInstanceNormal + c, 3, (4 + c) * sizeof(Vector4));
    pointer(kInstanceColor, 4, 7 * sizeof(Vector4));
    // One float, yet it takes a whole 16-byte step with its padding, which puts the underlay at
    // step 9.
    pointer(kInstanceLayer, 1, 8 * sizeof(Vector4));
    pointer(kInstanceUnderlay, 4, 9 * sizeof(Vector4));
}

// Colours are authored in sRGB and lit in linear light: converted once an instance, not once a
// vertex or a pixel.
Vector4 LinearColor(const Color& c) {
    // A negative channel would make pow return NaN, so it is raised to zero first. Alpha is
    // coverage, not light, and passes unchanged: (0.5, 0.5, 0.5, 0.5) becomes about (0.22, 0.22,
    // 0.22, 0.5).
    const Vector3 srgb = glm::max(Vector3(c.r, c.g, c.b), Vector3(0.0f));
    return Vector4(glm::pow(srgb, Vector3(2.2f)), c.a);
}

// The columns are the transformed axes, so the longest one tells how far a bounding sphere's
// radius may stretch under a plain scale: (1, 3, 2) gives 3.
float LargestScale(const glm::mat3& linear) {
    return std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
}

// A see-through decal over a plain lit body can be drawn opaque, mixing the body's colour in
// itself: behind every one of its pixels lies that body, and nothing else.
const Material* OpaqueDecalBase(const Mesh& mesh, const MeshRenderer& renderer, int submesh) {
    if (renderer.GetMaterial(submesh)->shading != Material::Shading::Transparent) return nullptr;
    const int base = mesh.DecalBase(submesh);
    const Material* under = base >= 0 ? renderer.GetMaterial(base) : nullptr;
    // The underlay is a single lit colour in the instance, so a body with a texture or another
    // shading cannot be reproduced by the decal, which then blends as usual.
    if (!under || under->shading != Material::Shading::Lit || under->mainTexture) return nullptr;
    return under;
}

// Takes the Cull value as an int: 0 none, 1 the usual winding, 2 mirrored.
void SetCulling(int cull) {
    if (cull == 0) {
        GL_CALL(glDisable(GL_CULL_FACE));
        return;
    }
    // Front faces are wound clockwise in the world, which the view's mirror turns into GL's
    // usual order; an instance mirrored by its own scale turns it back.
    GL_CALL(glEnable(GL_CULL_FACE));
    GL_CALL(glCullFace(GL_BACK));
    GL_CALL(glFrontFace(cull == 1 ? GL_CCW : GL_CW));
}

}  // namespace

// AddSubmesh picks the list with this same test, so other callers get the answer the pass acts on.
bool MeshPass::Blends(const Mesh& mesh, const MeshRenderer& renderer, int submesh) {
    return renderer.GetMaterial(submesh)->shading == Material::Shading::Transparent &&
           !OpaqueDecalBase(mesh, renderer, submesh);
}

// SetInstanceAttributes counts its offsets in Vector4 steps, which fits the layout of Instance
// only while a Vector4 is 16 bytes and no stricter alignment adds hidden gaps.
static_assert(sizeof(Vector4) == 16 && alignof(Matrix4) <= 16);

MeshPass::MeshPass() {
    GL_CALL(glGenBuffers(1, &m_instanceBuffer));
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &m_instanceBuffer);
}

// Expects the target framebuffer and viewport to be set already. Leaves depth writes on and
// blending as the last list needed it.
void MeshPass::Draw(GpuResources& gpu, const FrameView& view, const Lighting& lighting,
                    RenderStats& stats) {
    Collect(gpu, view, stats);
    if (m_opaque.empty() && m_transparent.empty()) return;
    // Comes after Collect, which asks for the texture slots, and before the first draw that
    // samples them.
    gpu.arrays.FinishUploads();
    // Within a mesh the decals (lower submeshes) come first, so the depth test spares the
    // body's pixels under them.
    std::sort(m_opaque.begin(), m_opaque.end(),
              [](const Item& a, const Item& b) { return BatchKey(a) < BatchKey(b); });
    // Stable, so surfaces at equal depth keep their collected order instead of swapping between
    // frames.
    std::stable_sort(m_transparent.begin(), m_transparent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    Upload();

    // Borrowed for this call only: SetUniforms reads them while the items are drawn.
    m_view = &view;
    m_lighting = &lighting;
    GL_CALL(glActiveTexture(GL_TEXTURE0));
    GL_CALL(glEnable(GL_DEPTH_TEST));
    GL_CALL(glDepthMask(GL_TRUE));
    GL_CALL(glDisable(GL_BLEND));
    // Programs keep their uniforms between calls, but the view and light may have changed, so each
    // variant must be set again on its first use.
    std::fill(std::begin(m_uniformsSet), std::end(m_uniformsSet), false);
    DrawItems(gpu, 0, m_opaque.size(), true, stats);

    if (!m_transparent.empty()) {
        GL_CALL(glEnable(GL_BLEND));
        // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
        // = 0.75, where the colour factors would give 0.5. This matters for targets whose alpha is
        // shown later.
        GL_CALL(glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA));
        // Transparent surfaces are still tested against the opaque depth but do not write their
        // own, so one cannot hide another.
        GL_CALL(glDepthMask(GL_FALSE));
        // u_opaque changes between the two lists, so a variant already used for the opaque one
        // needs its uniforms again.
        std::fill(std::begin(m_uniformsSet), std::end(m_uniformsSet), false);
        DrawItems(gpu, m_opaque.size(), m_opaque.size() + m_transparent.size(), false, stats);
        // glClear obeys the depth mask too, so it must not stay off.
        GL_CALL(glDepthMask(GL_TRUE));
    }
    GL_CALL(glDisable(GL_CULL_FACE));
}

void MeshPass::Collect(GpuResources& gpu, const FrameView& view, RenderStats& stats) {
    m_opaque.clear();
    m_transparent.clear();
    for (const MeshRenderer* r : RenderScene::MeshRenderers().Items()) {
        if (r->IsAlive() && view.DrawsLayer(r->GetGameObject().Layer()) && view.Draws(r))
            Add(gpu, view, *r, stats);
    }
}

void MeshPass::Add(GpuResources& gpu, const FrameView& view, const MeshRenderer& renderer,
                   RenderStats& stats) {
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || renderer.MaterialCount() == 0) return;
    const Matrix4 model = renderer.GetTransform().LocalToWorld();
    const glm::mat3 linear(model);
    // A body scaled to nothing (popping in or out) is invisible, and has no normal matrix.
    const float determinant = glm::determinant(linear);
    // The limit equals a uniform scale of 0.0001, since 0.0001 cubed is 1e-12. A body flattened to
    // zero along one axis is skipped as well: its matrix cannot be inverted below.
    if (std::abs(determinant) < 1e-12f) return;
    const MeshExtent& extent = filter->mesh->Extent();
    const Vector3 centre(model * Vector4(extent.centre, 1.0f));
    const float scale = LargestScale(linear);
    if (!view.SeesSphere(centre, extent.radius * scale)) {
        ++stats.culled;
        return;
    }
    // The level is chosen from the size on screen divided by the tolerance: 200 pixels across at a
    // tolerance of 4 asks for the level meant for 50. Culling above used the original mesh's
    // extent, whichever level is drawn.
    const Mesh& mesh =
        view.finestDetail
            ? *filter->mesh
            : filter->mesh->LevelOfDetail(
                  view.PixelsAcross(extent.size * scale, view.Depth(centre)) / view.lodTolerance);
    const GpuMesh* gpuMesh = gpu.meshes.Get(mesh, view.frame);
    if (!gpuMesh) return;
    // Zeroed, so the underlay's alpha stays 0 unless AddSubmesh sets one.
    Instance pose{};
    pose.model = model;
    // The inverse transpose keeps normals perpendicular under uneven scale: a stretch of 2 along x
    // multiplies a normal's x by 0.5. Lengths are not restored here.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (int c = 0; c < 3; ++c)
        pose.normalMatrix[c] = Vector4(normalMatrix[c], 0.0f);
    // Submeshes beyond the last material are not drawn, and surplus materials are ignored.
    const int count =
        std::min(static_cast<int>(gpuMesh->submeshes.size()), renderer.MaterialCount());
    // A negative determinant means the scale mirrors the body, as (-1, 1, 1) does, which reverses
    // its winding.
    for (int i = 0; i < count; ++i)
        AddSubmesh(gpu, view, mesh, *gpuMesh, renderer, i, pose, determinant < 0.0f);
}

void MeshPass::AddSubmesh(GpuResources& gpu, const FrameView& view, const Mesh& mesh,
                          const GpuMesh& gpuMesh, const MeshRenderer& renderer, int submesh,
                          const Instance& pose, bool mirrored) {
    const Material& m = *renderer.GetMaterial(submesh);
    const Material* under = OpaqueDecalBase(mesh, renderer, submesh);
    const bool transparent = Blends(mesh, renderer, submesh);
    // Only the near side of a see-through body shows, or it would blend in twice.
    const bool cull = mesh.closed || transparent;
    // The slot names an array and a layer in it. Only the array enters the batch key, so different
    // textures in one array can share a draw.
    const auto slot = gpu.arrays.Get(m.mainTexture, view.frame);
    // Depth is measured at the object's origin, so all submeshes of a renderer tie and rely on the
    // stable sort. The mesh pointer must stay valid until DrawItems is done.
    Item item{&gpuMesh,
              submesh,
              slot.array,
              m.shading != Material::Shading::Unlit,
              under != nullptr,
              cull ? (mirrored ? Cull::BackMirrored : Cull::Back) : Cull::None,
              view.Depth(Vector3(pose.model[3])),
              pose};
    item.instance.color = LinearColor(m.color);
    item.instance.layer = slot.layer;
    if (under) item.instance.underlay = Vector4(Vector3(LinearColor(under->color)), 1.0f);
    (transparent ? m_transparent : m_opaque).push_back(item);
}

// Packs the instances in the order itemAt counts them: opaque first, then transparent.
void MeshPass::Upload() {
    m_instances.clear();
    for (const Item& item : m_opaque)
        m_instances.push_back(item.instance);
    for (const Item& item : m_transparent)
        m_instances.push_back(item.instance);
    GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer));
    // Growth doubles the need, with a floor of 256: 300 instances reserve 600. The capacity does
    // not shrink.
    if (m_instances.size() > m_capacity)
        m_capacity = std::max<std::size_t>(m_instances.size() * 2, 256);
    // Fresh storage on every upload lets the driver keep the old one for draws still in flight.
    GL_CALL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity * sizeof(Instance)),
                         nullptr, GL_STREAM_DRAW));
    GL_CALL(glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance)),
                            m_instances.data()));
}

// Items [first, end) of the opaque list followed by the transparent one; neighbours with the
// same key draw together (instances keep their order within a draw, so this is safe for the
// sorted transparent ones too).
void MeshPass::DrawItems(GpuResources& gpu, std::size_t first, std::size_t end, bool opaque,
                         RenderStats& stats) {
    // One index spans both lists: with 5 opaque items, index 7 is m_transparent[2]. The same index
    // finds the instance in the buffer.
    auto itemAt = [&](std::size_t i) -> const Item& {
        return i < m_opaque.size() ? m_opaque[i] : m_transparent[i - m_opaque.size()];
    };
    // Neither start value matches a real state, so the first item drawn sets both the culling and
    // the program.
    int cullState = -1;
    unsigned current = kSurfaceVariants;
    for (std::size_t start = first; start < end;) {
        const Item& head = itemAt(start);
        std::size_t stop = start + 1;
        // Only neighbours merge. Transparent items keyed A A B A make three draws, since joining
        // the last A to the first two would break the depth order.
        while (stop < end && BatchKey(itemAt(stop)) == BatchKey(head))
            ++stop;
        const SubMesh& sub = head.mesh->submeshes[static_cast<std::size_t>(head.submesh)];
        const auto instances = static_cast<GLsizei>(stop - start);
        if (sub.indexCount > 0) {
            // The bits form an index into gpu.surfaces and m_uniformsSet, so their combinations
            // must stay below kSurfaceVariants.
            const unsigned variant = (head.lit ? kSurfaceLit : 0u) |
                                     (gpu.arrays.IsPlainWhite(head.array) ? 0u : kSurfaceTextured) |
                                     (head.underlay ? kSurfaceUnderlay : 0u);
            if (variant != current) {
                UseVariant(gpu, variant, opaque);
                current = variant;
            }
            if (cullState != static_cast<int>(head.cull)) {
                cullState = static_cast<int>(head.cull);
                SetCulling(cullState);
            }
            // The order matters: glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER
            // in the vertex array bound at that moment. Batches sharing a mesh rewrite these
            // pointers for each draw.
            GL_CALL(glBindVertexArray(head.mesh->vao));
            GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer));
            SetInstanceAttributes(start, sizeof(Instance));
            GL_CALL(glBindTexture(GL_TEXTURE_2D_ARRAY, head.array));
            // The start is given in bytes: index 300 lies at 300 * 4 = 1200.
            GL_CALL(glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(sub.indexStart) *
                                        sizeof(std::uint32_t)),
                instances));
            ++stats.drawCalls;
            ++stats.meshDrawCalls;
            stats.instances += instances;
            stats.triangles += static_cast<int>(sub.indexCount / 3) * instances;
        }
        start = stop;
    }
    // Keeps later element buffer bindings from changing the last mesh's vertex array.
    GL_CALL(glBindVertexArray(0));
}

ShaderProgram& MeshPass::UseVariant(GpuResources& gpu, unsigned variant, bool opaque) {
    ShaderProgram& program = *gpu.surfaces[variant];
    program.Use();
    // The program must be current by now, because glUniform writes to the one in use.
    if (!m_uniformsSet[variant]) {
        SetUniforms(program, opaque);
        m_uniformsSet[variant] = true;
    }
    return program;
}

void MeshPass::SetUniforms(ShaderProgram& p, bool opaque) {
    const FrameView& view = *m_view;
    const Lighting& l = *m_lighting;
    GL_CALL(glUniform1i(p.Uniform("u_opaque"), opaque ? 1 : 0));
    GL_CALL(
        glUniformMatrix4fv(p.Uniform("u_viewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]));
    // Texture unit 0, the one Draw makes active before the arrays are bound.
    GL_CALL(glUniform1i(p.Uniform("u_albedo"), 0));
    GL_CALL(glUniform3fv(p.Uniform("u_toLight"), 1, &l.toLight[0]));
    GL_CALL(glUniform3fv(p.Uniform("u_lightColor"), 1, &l.color[0]));
    GL_CALL(glUniform3fv(p.Uniform("u_ambientSky"), 1, &l.ambientSky[0]));
    GL_CALL(glUniform3fv(p.Uniform("u_ambientGround"), 1, &l.ambientGround[0]));
    GL_CALL(glUniform3fv(p.Uniform("u_cameraPosition"), 1, &view.cameraPosition[0]));
    GL_CALL(glUniform1f(p.Uniform("u_specular"), l.specular));
    GL_CALL(glUniform1f(p.Uniform("u_shininess"), l.shininess));
}

}  // namespace engine::gl
