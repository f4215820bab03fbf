// The main scene's content: which objects it holds and how they are wired.
#pragma once

namespace app::layout {

// Builds the scene "Main" into the current world.
void BuildMainScene();

}  // namespace app::layout
