// The holder of every panel of the main scene, through which the panels reach one another.
#pragma once

#include "engine/core/Engine.h"

namespace game {

class StartPanel;
class GamePanel;
class SetPanel;
class OverPanel;
class ExitPanel;
class PropsPanel;
class ShopPanel;
class DialPanel;
class HomePanel;
class AwardPanel;
class ColourPanel;
class DailyPanel;

class UIManager : public engine::Component {
public:
    // The registered holder; made (without panels) on a node "UIManager" when none exists.
    static UIManager& Instance();

    engine::Ref<game::StartPanel> StartPanel;
    engine::Ref<game::GamePanel> GamePanel;
    engine::Ref<game::SetPanel> SetPanel;
    engine::Ref<game::OverPanel> OverPanel;
    engine::Ref<game::ExitPanel> ExitPanel;
    engine::Ref<game::PropsPanel> propsPanel;
    engine::Ref<game::ShopPanel> ShopPanel;
    engine::Ref<game::DialPanel> DialPanel;
    engine::Ref<game::HomePanel> HomePanel;
    engine::Ref<game::AwardPanel> AwardPanel;
    // Ours: the Colour Cubes settings, opened from the settings panel.
    engine::Ref<game::ColourPanel> ColourPanel;
    engine::Ref<game::DailyPanel> DailyPanel;

    void Awake() override;
    // The back key on an open dialog: presses the "no" or close button of the topmost panel
    // that has one. False when no such panel is open.
    bool AnswerBack();

private:
    static inline engine::Ref<UIManager> m_instance;
};

}  // namespace game
