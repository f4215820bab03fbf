// A folder no module target builds.
#pragma once
