// The one JSON line --summary prints at exit.
#pragma once

#include <string>

namespace app {

std::string MakeSummary(int frames);

}  // namespace app
