// The splash scene's content: the first scene of a plain start.
#pragma once

namespace app::layout {

// Builds the scene "Splash" into the current world.
void BuildSplashScene();

}  // namespace app::layout
