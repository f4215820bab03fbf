/*
 * Keeps two percentages apart, the stored choice and the one the layout reports as applied, which
 * lives only in memory, and words the caption from both.
 */
#include "game/ui/UiScale.h"

#include "engine/core/Translation.h"

#include <algorithm>

#include "engine/core/Settings.h"

namespace game {

int UiScale::Chosen() {
    const int stored = engine::Settings::GetInt(kKey, 100);
    if (std::find(kChoices.begin(), kChoices.end(), stored) != kChoices.end()) return stored;
    engine::Settings::ReportUnusable(kKey, "100");
    return 100;
}

void UiScale::Choose(int percent) {
    if (std::find(kChoices.begin(), kChoices.end(), percent) == kChoices.end()) return;
    if (percent != Chosen()) engine::Settings::SetInt(kKey, percent);
}

int UiScale::NextChoice(int percent) {
    const auto* it = std::find(kChoices.begin(), kChoices.end(), percent);
    // 125 gives 150, while 200 and any unlisted value give 100; the first test must precede it +
    // 1.
    if (it == kChoices.end() || it + 1 == kChoices.end()) return kChoices.front();
    return *(it + 1);
}

int UiScale::InEffect() {
    // Zero means the layout has not reported yet, so Caption then sees equal values and adds no
    // note.
    return m_inEffect > 0 ? m_inEffect : Chosen();
}

void UiScale::SetInEffect(int percent) {
    m_inEffect = percent;
}

std::string UiScale::Caption() {
    const int chosen = Chosen();
    const std::string percent = std::to_string(chosen);
    if (InEffect() < chosen) return engine::Tr(N_("{} % (window too small)"), percent);
    return engine::Tr(N_("{} %"), percent);
}

}  // namespace game
