// The splash scene's content: the first scene of a plain start.
#pragma once

namespace app::layout {

// The picture the splash shows over the whole screen: the first one a plain start draws.
constexpr const char* kSplashPicture = "Textures/UI/splash";

// Builds the scene "Splash" into the current world.
void BuildSplashScene();

}  // namespace app::layout
