// The main scene's content: which objects it holds and how they are wired.
#pragma once

namespace game {
class KeptGames;
}

namespace app::layout {

// Builds the scene "Main" into the current world. `kept` (not owned, may be null) is the host's
// kept games, which the daily panel shows.
void BuildMainScene(game::KeptGames* kept = nullptr);

}  // namespace app::layout
