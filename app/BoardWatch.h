// Watches the board modes for bodies that leave the board: after every frame it looks at each
// free numbered body and counts, once per body, those that stand outside the walls, off the
// board's plane, under the lowest segment's barrier or nowhere at all (a coordinate that is not a
// finite number). The summary and the soak report the count; a sound game keeps it at 0.
#pragma once

#include <set>

#include "engine/core/Engine.h"

namespace app {

class BoardWatch : public engine::Component {
public:
    void LateUpdate() override;

    // Bodies that left the board since the watch started.
    int Escaped() const { return static_cast<int>(m_escaped.size()); }
    // The watch of the scene, if there is one.
    static BoardWatch* Find();

private:
    std::set<const void*> m_escaped;
};

}  // namespace app
