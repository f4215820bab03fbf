/*
 * Tests that a walk over a canvas's graphics copes with graphics being destroyed while it runs. A
 * first walk visits A, B and C, and a second one destroys C during the visit to A and must end
 * after B.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::ui::CanvasWalker;
using engine::ui::Graphic;
using engine::ui::WalkState;

class CanvasWalk : public uitest::UITest {
protected:
    std::vector<std::string> Walk(engine::ui::Canvas& canvas,
                                  const std::function<void(Graphic&)>& also = {}) {
        // The name is noted before the extra action runs, so a visit is listed even if that action
        // destroys something. The result is the visiting order.
        std::vector<std::string> seen;
        CanvasWalker::Walk(canvas, false, [&](Graphic& g, const WalkState&) {
            seen.push_back(g.GetGameObject().name);
            if (also) also(g);
        });
        return seen;
    }
};

// A walk replayed from the cache: what a visit destroys (the graphic alone, or its object) is
// not visited after it, though its memory lives to the end of the frame.
TEST_F(CanvasWalk, AGraphicDestroyedByAnEarlierVisitIsNotVisited) {
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object" : "graphic");
        auto& canvas = MakeCanvas();
        engine::GameObject* c = nullptr;
        for (const char* name : {"A", "B", "C"}) {
            // After the loop c points to the last node, C, which has not been visited yet when A's
            // visit destroys it.
            c = &Node(name, canvas, {100, 100});
            c->AddComponent<engine::ui::Image>();
        }
        ASSERT_EQ(Walk(canvas), (std::vector<std::string>{"A", "B", "C"}));
        const auto seen = Walk(canvas, [&](Graphic& g) {
            if (g.GetGameObject().name != "A") return;
            if (wholeObject) {
                World().Destroy(*c);
            } else {
                // Only the Image goes here and the object stays, so the walk has to check the
                // graphic and not just its object.
                World().Destroy(*c->GetComponent<engine::ui::Image>());
            }
        });
        EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
        // Removes this round's canvas, and the frame lets the destruction finish before the second
        // round builds its own.
        World().Destroy(canvas.GetGameObject());
        RunFrames(1);
    }
}

}  // namespace
