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

auto BatchKey(const auto& item) {
    return std::make_tuple(item.mesh, item.submesh, item.array, item.lit);
}

void SetInstanceAttributes(std::size_t firstInstance, std::size_t instanceSize) {
    const auto stride = static_cast<GLsizei>(instanceSize);
    auto pointer = [&](GLuint location, GLint size, std::size_t offset) {
        GL_CALL(
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(firstInstance * instanceSize + offset)));
    };
    for (GLuint c = 0; c < 4; ++c)
        pointer(kInstanceModel + c, 4, c * sizeof(Vector4));
    for (GLuint c = 0; c < 3; ++c)
        pointer(kInstanceNormal + c, 3, (4 + c) * sizeof(Vector4));
    pointer(kInstanceColor, 4, 7 * sizeof(Vector4));
    pointer(kInstanceLayer, 1, 8 * sizeof(Vector4));
}

}  // namespace

static_assert(sizeof(Vector4) == 16 && alignof(Matrix4) <= 16);

MeshPass::MeshPass() {
    GL_CALL(glGenBuffers(1, &m_instanceBuffer));
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &m_instanceBuffer);
}

void MeshPass::Draw(GpuResources& gpu, const FrameView& view, const Lighting& lighting,
                    RenderStats& stats) {
    Collect(gpu, view);
    if (m_opaque.empty() && m_transparent.empty()) return;
    gpu.arrays.FinishUploads();
    std::sort(m_opaque.begin(), m_opaque.end(),
              [](const Item& a, const Item& b) { return BatchKey(a) < BatchKey(b); });
    std::stable_sort(m_transparent.begin(), m_transparent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    Upload();

    gpu.surface->Use();
    SetUniforms(*gpu.surface, view, lighting);
    GL_CALL(glActiveTexture(GL_TEXTURE0));
    GL_CALL(glEnable(GL_DEPTH_TEST));
    GL_CALL(glDepthMask(GL_TRUE));
    GL_CALL(glDisable(GL_BLEND));
    GL_CALL(glUniform1i(gpu.surface->Uniform("u_opaque"), 1));
    DrawItems(gpu, 0, m_opaque.size(), stats);

    if (m_transparent.empty()) return;
    GL_CALL(glEnable(GL_BLEND));
    GL_CALL(
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    GL_CALL(glDepthMask(GL_FALSE));
    // Only the near side of a see-through body shows, or it would blend in twice. Front faces
    // are wound clockwise in the world, which the view's mirror turns into GL's usual order.
    GL_CALL(glEnable(GL_CULL_FACE));
    GL_CALL(glCullFace(GL_BACK));
    GL_CALL(glFrontFace(GL_CCW));
    GL_CALL(glUniform1i(gpu.surface->Uniform("u_opaque"), 0));
    DrawItems(gpu, m_opaque.size(), m_opaque.size() + m_transparent.size(), stats);
    GL_CALL(glDisable(GL_CULL_FACE));
    GL_CALL(glDepthMask(GL_TRUE));
}

void MeshPass::Collect(GpuResources& gpu, const FrameView& view) {
    m_opaque.clear();
    m_transparent.clear();
    for (const MeshRenderer* r : RenderScene::MeshRenderers().Items()) {
        if (r->IsAlive() && view.DrawsLayer(r->GetGameObject().layer)) Add(gpu, view, *r);
    }
}

void MeshPass::Add(GpuResources& gpu, const FrameView& view, const MeshRenderer& renderer) {
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || renderer.MaterialCount() == 0) return;
    const Matrix4 model = renderer.GetTransform().LocalToWorld();
    const glm::mat3 linear(model);
    // A body scaled to nothing (popping in or out) is invisible, and has no normal matrix.
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;
    const GpuMesh* mesh = gpu.meshes.Get(*filter->mesh, view.frame);
    if (!mesh) return;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const int count = std::min(static_cast<int>(mesh->submeshes.size()), renderer.MaterialCount());
    for (int i = 0; i < count; ++i) {
        const Material& m = *renderer.GetMaterial(i);
        const auto slot = gpu.arrays.Get(m.mainTexture, view.frame);
        Item item{mesh,
                  i,
                  slot.array,
                  m.shading != Material::Shading::Unlit,
                  view.Depth(Vector3(model[3])),
                  Instance{}};
        item.instance.model = model;
        for (int c = 0; c < 3; ++c)
            item.instance.normalMatrix[c] = Vector4(normalMatrix[c], 0.0f);
        item.instance.color = Vector4(m.color.r, m.color.g, m.color.b, m.color.a);
        item.instance.layer = slot.layer;
        (m.shading == Material::Shading::Transparent ? m_transparent : m_opaque).push_back(item);
    }
}

void MeshPass::Upload() {
    m_instances.clear();
    for (const Item& item : m_opaque)
        m_instances.push_back(item.instance);
    for (const Item& item : m_transparent)
        m_instances.push_back(item.instance);
    GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer));
    if (m_instances.size() > m_capacity)
        m_capacity = std::max<std::size_t>(m_instances.size() * 2, 256);
    GL_CALL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity * sizeof(Instance)),
                         nullptr, GL_STREAM_DRAW));
    GL_CALL(glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance)),
                            m_instances.data()));
}

// Items [first, end) of the opaque list followed by the transparent one; neighbours with the
// same key draw together (instances keep their order within a draw, so this is safe for the
// sorted transparent ones too).
void MeshPass::DrawItems(GpuResources& gpu, std::size_t first, std::size_t end,
                         RenderStats& stats) {
    auto itemAt = [&](std::size_t i) -> const Item& {
        return i < m_opaque.size() ? m_opaque[i] : m_transparent[i - m_opaque.size()];
    };
    const GLint lit = gpu.surface->Uniform("u_lit");
    int litState = -1;
    for (std::size_t start = first; start < end;) {
        const Item& head = itemAt(start);
        std::size_t stop = start + 1;
        while (stop < end && BatchKey(itemAt(stop)) == BatchKey(head))
            ++stop;
        const SubMesh& sub = head.mesh->submeshes[static_cast<std::size_t>(head.submesh)];
        const auto instances = static_cast<GLsizei>(stop - start);
        if (sub.indexCount > 0) {
            if (litState != static_cast<int>(head.lit)) {
                litState = static_cast<int>(head.lit);
                GL_CALL(glUniform1i(lit, litState));
            }
            GL_CALL(glBindVertexArray(head.mesh->vao));
            GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer));
            SetInstanceAttributes(start, sizeof(Instance));
            GL_CALL(glBindTexture(GL_TEXTURE_2D_ARRAY, head.array));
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
    GL_CALL(glBindVertexArray(0));
}

void MeshPass::SetUniforms(ShaderProgram& p, const FrameView& view, const Lighting& l) {
    GL_CALL(
        glUniformMatrix4fv(p.Uniform("u_viewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]));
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
