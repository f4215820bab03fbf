// The dial table as the wheel's art reads it: kind (0 gold, 1 smoke ball, 2 heavy ball; -1 for
// a record it cannot read) and amount of each segment's prize, in segment order.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct DialPrize {
    int type = -1;
    int amount = 0;
};

// Nothing for a text that is not a JSON array.
std::vector<DialPrize> ParseDialTable(const std::string& json);

}  // namespace artgen
