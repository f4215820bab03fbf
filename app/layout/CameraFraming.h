// Frames the board into the screen rectangle the layout gives it (ScreenPlan::board): the
// camera's field of view (or orthographic size) and lens shift are set so that the board's front
// rectangle fills that rectangle, whatever the window's shape. The board's rectangle comes from
// the board's own geometry, so a taller board or another segment pitch is framed as well.
//
// The camera keeps its position (the game moves it: home, and the pan of a level change); the
// rectangles are given relative to the camera's home height.
#pragma once

#include "app/layout/Prefabs.h"
#include "app/layout/ScreenPlan.h"
#include "engine/core/Engine.h"

namespace app::layout {

class CameraFraming : public engine::Component {
public:
    // What must be seen of a board mode's segment (walls, beam, barrier and its lock), in the
    // segment's frame, and the depth of its nearest faces.
    engine::Vector2 boardMin{-(Board::kInnerHalfWidth + Board::kWallThickness),
                             Board::LockBottom()};
    engine::Vector2 boardMax{Board::kInnerHalfWidth + Board::kWallThickness, Board::kTop + 0.4f};
    float boardDepth = -0.6f;  // the walls' front faces
    // The classic board, framed by the orthographic camera.
    engine::Vector2 classicMin{-Board::kClassicHalf, Board::kClassicCentreY - Board::kClassicHalf};
    engine::Vector2 classicMax{Board::kClassicHalf, Board::kClassicCentreY + Board::kClassicHalf};
    // The camera's home height (the middle of the first segment's view).
    float homeY = 3.0f;

    // Width over height of what is framed for the camera's current projection.
    float FramedAspect() const;
    // Sets the camera so the framed rectangle fills `target` (screen pixels).
    void Frame(const ScreenRect& target);
    // Where a point of the first segment's board appears on the screen at the camera's home.
    engine::Vector2 HomeScreenPoint(engine::Vector2 boardPoint) const;

private:
    ScreenRect m_target;
};

}  // namespace app::layout
