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
    Label("Title", b, Place::Centre({0, 560}, {760, 110}), N_("Daily board"), 76, Ink());
    Label("About", b, Place::Centre({0, 460}, {760, 100}),
          N_("One ball game a day, the same for everyone"), 38, Muted());
    panel.todayText = &Label("todayText", b, Place::Centre({0, 360}, {760, 90}),
                             game::DailyPanel::TodayLine(std::nullopt), 54, Ink());
    Label("LastDays", b, Place::Centre({0, 265}, {760, 70}), N_("The last seven days"), 40,
          Muted());
    for (int i = 0; i < game::DailyPanel::kDaysShown; ++i) {
        const float y = 195.0f - 70.0f * static_cast<float>(i);
        panel.dayTexts[static_cast<std::size_t>(i)] =
            &Label("day" + std::to_string(i), b, Place::Centre({0, y}, {640, 64}), "", 42, Ink());
    }
    panel.playBtn = &MakeButton("playBtn", b, Place::Centre({-160, -380}, {460, 130}), "btn_orange",
                                N_("Play today"), 52);
    panel.watchBtn = &MakeButton("watchBtn", b, Place::Centre({250, -380}, {280, 130}), "btn_blue",
                                 N_("Watch"), 52);
    panel.back = &MakeButton("back", b, Place::Centre({0, -540}, {420, 130}), "btn_green",
                             N_("Back"), 56, "icon_back");
    return panel;
}

}  // namespace app::layout
