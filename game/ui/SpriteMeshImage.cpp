/*
 * Lets the standard image build its quad, measures that, then replaces it with the sprite's own
 * vertices and triangles stretched to the same size.
 */
#include "game/ui/SpriteMeshImage.h"

#include <vector>

#include "engine/ui/VertexHelper.h"

namespace game {

void SpriteMeshImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    engine::ui::Image::OnPopulateMesh(vh);
    const engine::Sprite* sprite = ActiveSprite();
    if (!sprite) return;

    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    if (stream.size() < 3) return;
    // Stream vertices 0 and 2 of a simple image are its lower-left and upper-right corners.
    const engine::Vector3 size = stream[2].position - stream[0].position;
    const engine::Rect bounds = sprite->Bounds();
    // A quad 200 wide over bounds 2 wide gives a factor of 100, so a vertex at x = -0.5 lands at
    // -50. A zero extent gives 0 instead of a division by zero.
    const engine::Vector2 f(bounds.width != 0.0f ? size.x / bounds.width : 0.0f,
                            bounds.height != 0.0f ? size.y / bounds.height : 0.0f);

    // Cleared only after measuring; the sprite's triangle indices count from the first vertex
    // added below.
    vh.Clear();
    for (std::size_t i = 0; i < sprite->vertices.size(); ++i) {
        const engine::Vector2 p = sprite->vertices[i];
        const engine::Vector2 uv = i < sprite->uv.size() ? sprite->uv[i] : engine::Vector2(0.0f);
        vh.AddVert(engine::Vector3(p.x * f.x, p.y * f.y, 0.0f), VertexColor(), uv);
    }
    const auto& tris = sprite->triangles;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        vh.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
}

}  // namespace game
