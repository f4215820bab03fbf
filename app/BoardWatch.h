// Watches the board modes for bodies that leave the board: after every frame it looks at each
// free numbered body and counts, once per body, those that stand outside the walls, off the
// board's plane, under the lowest segment's barrier or nowhere at all (a coordinate that is not a
// finite number). It also keeps how deep a free body has reached into a wall or a closed
// barrier. The summary and the soak report both; a sound game keeps the count at 0.
#pragma once

#include <set>

#include "engine/core/Engine.h"

namespace game {
class Cube;
class SceneObjItem;
struct BoardLimits;
}  // namespace game

namespace app {

class BoardWatch : public engine::Component {
public:
    void LateUpdate() override;

    // Bodies that left the board since the watch started.
    int Escaped() const { return static_cast<int>(m_escaped.size()); }
    // The deepest a free body has reached into a wall or a closed barrier since the watch
    // started, in units (0: none reached in).
    float DeepestPress() const { return m_deepest; }
    // The watch of the scene, if there is one.
    static BoardWatch* Find();

private:
    void Watch(const game::Cube& body, const game::BoardLimits& room,
               const game::SceneObjItem& lowest, const game::SceneObjItem* above);

    std::set<const void*> m_escaped;
    float m_deepest = 0.0f;
};

}  // namespace app
