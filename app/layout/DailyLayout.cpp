/*
 * Builds the daily board's panel from top to bottom: today's line, the rows of past days, the play
 * and watch buttons, then a row for each of four modes. The nodes that change or are clicked are
 * stored in the DailyPanel component, with rows kept in arrays by index.
 */
#include "app/layout/DailyLayout.h"

#include <string>

#include "app/layout/UiFactory.h"
#include "engine/core/Translation.h"

namespace app::layout {

game::DailyPanel& MakeDaily(engine::Transform* canvas) {
    auto& root = PanelNode("DailyPanel", canvas, false);
    auto& panel = root.AddComponent<game::DailyPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {860, 1300}), "panel");
    engine::Transform* b = &box.GetTransform();
    Label("Title", b, Place::Centre({0, 590}, {760, 90}), N_("Daily board"), 66, Ink());
    Label("About", b, Place::Centre({0, 510}, {760, 60}),
          N_("One ball game a day, the same for everyone"), 30, Muted());
    // No result is known while building, so the line starts as the panel's own wording for a day
    // without one.
    panel.todayText = &Label("todayText", b, Place::Centre({0, 440}, {760, 70}),
                             game::DailyPanel::TodayLine(std::nullopt), 48, Ink());
    Label("LastDays", b, Place::Centre({0, 378}, {760, 50}), N_("The last seven days"), 34,
          Muted());
    // Rows go down by 50 from 325, so a seventh lies at 25 and its lower edge at 1. The buttons
    // below reach up to -10, which leaves no room for an eighth.
    for (int i = 0; i < game::DailyPanel::kDaysShown; ++i) {
        const float y = 325.0f - 50.0f * static_cast<float>(i);
        panel.dayTexts[static_cast<std::size_t>(i)] =
            &Label("day" + std::to_string(i), b, Place::Centre({0, y}, {640, 48}), "", 36, Ink());
    }
    panel.playBtn = &MakeButton("playBtn", b, Place::Centre({-160, -65}, {460, 110}), "btn_orange",
                                N_("Play today"), 48);
    panel.watchBtn = &MakeButton("watchBtn", b, Place::Centre({250, -65}, {280, 110}), "btn_blue",
                                 N_("Watch"), 48);
    // The best game of every mode, kept to be watched again.
    Label("BestGames", b, Place::Centre({0, -160}, {760, 52}), N_("Your best games"), 34, Muted());
    // A name's place in this list is also its slot in bestTexts and bestWatchBtns, so the order
    // decides which row the panel fills for a mode.
    const char* names[4] = {"ball", "cube", "cubesz", "classic"};
    for (int i = 0; i < 4; ++i) {
        // The four rows lie at -225, -301, -377 and -453. The last button ends at -487, above the
        // back button's top edge at -520.
        const float y = -225.0f - 76.0f * static_cast<float>(i);
        const auto at = static_cast<std::size_t>(i);
        panel.bestTexts[at] =
            &Label(std::string("best-") + names[i], b, Place::Centre({-135, y}, {470, 64}), "", 38,
                   Ink(), engine::ui::TextAnchor::MiddleLeft);
        panel.bestWatchBtns[at] =
            &MakeButton(std::string("watch-") + names[i], b, Place::Centre({250, y}, {280, 68}),
                        "btn_blue", N_("Watch"), 36);
    }
    panel.back = &MakeButton("back", b, Place::Centre({0, -575}, {420, 110}), "btn_green",
                             N_("Back"), 50, "icon_back");
    return panel;
}

}  // namespace app::layout
