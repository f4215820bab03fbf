// The one JSON line --summary prints at exit. Before the main scene has loaded there is no game:
// only `scene` and `frames` have values.
#pragma once

#include <string>

namespace app {

std::string MakeSummary(int frames);

}  // namespace app
