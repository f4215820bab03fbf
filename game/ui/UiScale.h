// The player's size of text and controls, in percent of the size the window gives them by
// itself: 100, 125, 150 or 200. The layout applies the largest of them, up to the chosen one,
// that still leaves the board its room in the current window, and says here which it applied.
#pragma once

#include <array>
#include <string>

namespace game {

class UiScale {
public:
    // The stored setting: the chosen percentage.
    static constexpr const char* kKey = "UiScale";
    static constexpr std::array<int, 4> kChoices{100, 125, 150, 200};

    // The stored choice; one that is not among kChoices reads as 100 (said once in the log).
    static int Chosen();
    static void Choose(int percent);
    // The choice after `percent`, round to the first.
    static int NextChoice(int percent);

    // What the layout applies in the window now (the chosen one until it says otherwise).
    static int InEffect();
    static void SetInEffect(int percent);

    // The settings row's value: "150 %", or "150 % (window too small)" while less is applied.
    static std::string Caption();

private:
    static inline int m_inEffect = 0;
};

}  // namespace game
