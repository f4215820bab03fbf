/*
 * Renders meshes to a canvas in software, with no perspective. RenderMeshes projects the vertices
 * of each item to enlarged pixel coordinates, and Rasterise turns triangles into fragments for a
 * callback. Bodies go first and fill the depth buffer; decals then test against it and blend on
 * top. Colours in the target are premultiplied by alpha. The finished picture is scaled down by
 * the supersampling factor.
 */
#include "tools/artgen/Render.h"

#include <limits>

namespace artgen {

namespace {

// A projected vertex. Without perspective, its values can be interpolated linearly across the
// screen.
struct ScreenVertex {
    Vec3 screen;  // x, y in pixels (y down), z depth (smaller is nearer)
    Vec3 normal;
    Vec2 uv;
};

// Sizes are in supersampled pixels. `depth` is stored row by row, one value for each pixel of
// `colour`.
struct Target {
    int width, height;
    std::vector<float> depth;
    Canvas colour;
};

// Rotates about x, then y, then z; another order gives another pose. Each step builds the new
// vector from the old `p` before assigning it. A y turn of 90 takes (0, 0, 1) to (1, 0, 0).
Vec3 Turned(Vec3 p, Vec3 degrees) {
    const Vec3 r(Radians(degrees.x), Radians(degrees.y), Radians(degrees.z));
    p = {p.x, p.y * std::cos(r.x) - p.z * std::sin(r.x), p.y * std::sin(r.x) + p.z * std::cos(r.x)};
    p = {p.x * std::cos(r.y) + p.z * std::sin(r.y), p.y,
         -p.x * std::sin(r.y) + p.z * std::cos(r.y)};
    return {p.x * std::cos(r.z) - p.y * std::sin(r.z), p.x * std::sin(r.z) + p.y * std::cos(r.z),
            p.z};
}

// Points from the surface towards the light: up, left and to the viewer, who is on the negative z
// side.
const Vec3 kLight = glm::normalize(Vec3(-0.55f, 0.75f, -0.65f));
const Vec3 kToViewer(0.0f, 0.0f, -1.0f);

Color ShadeBody(Color tint, Vec3 n, float gloss) {
    const float diffuse = std::max(0.0f, glm::dot(n, kLight));
    const Vec3 halfway = glm::normalize(kLight + kToViewer);
    const float specular = std::pow(std::max(0.0f, glm::dot(n, halfway)), 48.0f) * 0.55f * gloss;
    const float rim = std::pow(1.0f - std::abs(glm::dot(n, kToViewer)), 3.0f) * 0.18f;
    const Vec3 lit = Vec3(tint) * (0.5f + 0.58f * diffuse) + Vec3(specular + rim);
    return {glm::min(lit, Vec3(1.0f)), tint.a};
}

template <typename Fragment>
void Rasterise(Target& target, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
               Fragment fragment) {
    // Twice the signed area; its sign depends on the winding. Dividing the edge values by it
    // cancels the sign, so both windings are drawn: -2 / -8 gives a weight of 0.25. Triangles with
    // almost no area are dropped before that division.
    const float area = (b.screen.x - a.screen.x) * (c.screen.y - a.screen.y) -
                       (b.screen.y - a.screen.y) * (c.screen.x - a.screen.x);
    if (std::abs(area) < 1e-9f) return;
    // The bounding box is clipped to the target, so fragments never index outside its buffers.
    const int x0 = std::max(0, int(std::floor(std::min({a.screen.x, b.screen.x, c.screen.x}))));
    const int x1 =
        std::min(target.width - 1, int(std::ceil(std::max({a.screen.x, b.screen.x, c.screen.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.screen.y, b.screen.y, c.screen.y}))));
    const int y1 =
        std::min(target.height - 1, int(std::ceil(std::max({a.screen.y, b.screen.y, c.screen.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            auto edge = [&](const Vec3& u, const Vec3& v) {
                return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
            };
            const float wa = edge(b.screen, c.screen) / area;
            const float wb = edge(c.screen, a.screen) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
            const float z = wa * a.screen.z + wb * b.screen.z + wc * c.screen.z;
            // A blend of unit normals is shorter than 1 where they differ, and the shading needs
            // unit length.
            const Vec3 n = glm::normalize(wa * a.normal + wb * b.normal + wc * c.normal);
            const Vec2 uv = wa * a.uv + wb * b.uv + wc * c.uv;
            fragment(x, y, z, n, uv);
        }
    }
}

std::vector<ScreenVertex> ToScreen(const RenderItem& item, const View& view, int factor) {
    const float ppu = view.pixelsPerUnit * float(factor);
    std::vector<ScreenVertex> out;
    out.reserve(item.mesh->vertices.size());
    // The game loads a file's +z as the world's -z (its loader turns right-handed files into the
    // left-handed world): mirror z the same way, so the picture shows the side, and the number
    // decal, that the game's camera sees, reading the right way round.
    const Vec3 mirror(1.0f, 1.0f, -1.0f);
    for (const Vertex& v : item.mesh->vertices) {
        const Vec3 world = Turned(v.position * mirror * item.placement.scale, item.placement.turn) +
                           item.placement.position;
        // Scale is left out because it is the same on all axes and cannot change a normal's
        // direction.
        const Vec3 normal = glm::normalize(Turned(v.normal * mirror, item.placement.turn));
        // With a view 192 wide, factor 2 and 150 pixels per unit, x = 0.5 lands at 192 + 0.5 * 300
        // = 342. y is subtracted because rows run downwards.
        const Vec2 px(float(view.width * factor) * 0.5f + (world.x - view.centre.x) * ppu,
                      float(view.height * factor) * 0.5f - (world.y - view.centre.y) * ppu);
        out.push_back({Vec3(px, world.z), normal, v.uv});
    }
    return out;
}

void DrawBodies(Target& target, const RenderItem& item, const std::vector<ScreenVertex>& sv) {
    // A mesh of one submesh is all body; otherwise slot0 holds the decals.
    const std::size_t first = item.mesh->submeshes.size() == 1 ? 0 : 1;
    for (std::size_t s = first; s < item.mesh->submeshes.size(); ++s) {
        const auto& indices = item.mesh->submeshes[s].indices;
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            Rasterise(target, sv[indices[t]], sv[indices[t + 1]], sv[indices[t + 2]],
                      [&](int x, int y, float z, Vec3 n, Vec2) {
                          float& depth = target.depth[std::size_t(y) * target.width + x];
                          // Keeps the nearest surface; at equal depth the first one drawn stays.
                          if (z >= depth) return;
                          depth = z;
                          const Color c = ShadeBody(item.tint, n, item.gloss);
                          // Replaces the pixel without blending, and premultiplies because
                          // DrawDecals blends that way.
                          target.colour.At(x, y) = Vec4(Vec3(c) * c.a, c.a);
                      });
        }
    }
}

void DrawDecals(Target& target, const RenderItem& item, const std::vector<ScreenVertex>& sv,
                float tolerance) {
    if (!item.decal || item.mesh->submeshes.size() < 2) return;
    const Canvas& texture = *item.decal;
    const auto& indices = item.mesh->submeshes[0].indices;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        Rasterise(target, sv[indices[t]], sv[indices[t + 1]], sv[indices[t + 2]],
                  [&](int x, int y, float z, Vec3 n, Vec2 uv) {
                      const float depth = target.depth[std::size_t(y) * target.width + x];
                      // Lets a decal lying on the surface, or just behind it, show through, while
                      // the far side stays hidden. Depth is read but not written.
                      if (z > depth + tolerance) return;
                      // Texture rows run top down; v runs bottom up.
                      const Vec2 texel(uv.x * float(texture.Width()),
                                       (1.0f - uv.y) * float(texture.Height()));
                      Vec4 src = texture.Sample(texel);
                      const float light = 0.85f + 0.2f * std::max(0.0f, glm::dot(n, kLight));
                      // Light ranges from 0.85 to 1.05, so colour is capped at alpha to remain
                      // valid when premultiplied.
                      src = Vec4(glm::min(Vec3(src) * light, Vec3(src.a)), src.a);
                      Vec4& dst = target.colour.At(x, y);
                      dst = src + dst * (1.0f - src.a);
                  });
    }
}

}  // namespace

Canvas RenderMeshes(const std::vector<RenderItem>& items, const View& view) {
    const int factor = view.supersample;
    Target target{view.width * factor,
                  view.height * factor,
                  {},
                  Canvas(view.width * factor, view.height * factor)};
    // Starts at the largest float so that the first body fragment at a pixel passes the depth
    // test.
    target.depth.assign(std::size_t(target.width) * target.height,
                        std::numeric_limits<float>::max());
    // All bodies first, then the decals over them, as the game's transparent pass does.
    std::vector<std::vector<ScreenVertex>> screen;
    // screen[i] belongs to items[i], with vertices in mesh order, so the mesh's indices work on it
    // directly.
    for (const RenderItem& item : items)
        screen.push_back(ToScreen(item, view, factor));
    for (std::size_t i = 0; i < items.size(); ++i)
        DrawBodies(target, items[i], screen[i]);
    // The tolerance grows with the item: 0.02 at scale 1, 0.04 at scale 2.
    for (std::size_t i = 0; i < items.size(); ++i)
        DrawDecals(target, items[i], screen[i], 0.02f * items[i].placement.scale);
    return target.colour.Downsampled(factor);
}

}  // namespace artgen
