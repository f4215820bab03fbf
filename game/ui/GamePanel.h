// The in-game HUD of all four modes: score, best score, grade progress, gold and prop counts, and
// the in-game buttons. It keeps no copy of any value: UpdateUI reads everything again.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class GamePanel : public BasePanel {
public:
    engine::Ref<engine::ui::Button> setBtn;
    engine::Ref<engine::ui::Button> startAgainBtn;
    engine::Ref<engine::ui::Button> leftProp;
    engine::Ref<engine::ui::Button> rightProp;
    engine::Ref<engine::ui::Text> score;
    engine::Ref<engine::ui::Text> bestScore;
    engine::Ref<engine::ui::Image> progressBar;
    engine::Ref<engine::ui::Text> leftLevel;
    engine::Ref<engine::ui::Text> rightLevel;
    engine::Ref<engine::ui::Text> gold;
    engine::Ref<engine::ui::Button> confirm;
    engine::Ref<engine::ui::Text> leftPropText;
    engine::Ref<engine::ui::Text> rightPropText;
    engine::Ref<engine::ui::Image> leftPropAd;
    engine::Ref<engine::ui::Image> rightPropAd;
    engine::Ref<engine::ui::Image> ballLeftProp;
    engine::Ref<engine::ui::Image> ballRightProp;
    engine::Ref<engine::ui::Image> cubeLeftProp;
    engine::Ref<engine::ui::Image> cubeRightProp;
    engine::Ref<engine::GameObject> ReopenPanel;
    engine::Ref<engine::ui::Button> backBtn;
    engine::Ref<engine::ui::Button> propsBtn;
    engine::Ref<engine::ui::Button> homeBtn;
    engine::Ref<engine::ui::Button> classicHomeBtn;
    engine::Ref<engine::ui::Button> shopBtn;
    // Ours: the preview of the body after the held one (board modes only).
    engine::Ref<engine::GameObject> nextPreview;
    engine::Ref<engine::ui::Text> nextText;
    engine::Ref<engine::ui::Image> nextSwatch;

    // The number a level stands for, as the bodies show it: 2 … 4096, then 8K … 4096K, 8M …
    static std::string NumberText(int level);

    void Start() override;
    void Show() override;
    void PanelGame();
    void StartGame();
    void UpdateShopBtn();
    void UpdateUI();
    void UpdateNext();
    void OpenSet();
    void OpenReopenPanel();
    void Back();
    void Again();
    void BaceHome();
    void OpenPropsPanel();
    void OpenShopPanel();
    void UseSmokeBall();
    void UseHeavyBall();
    // The restart question's "back" while it is up.
    engine::ui::Button* BackButton() override;
};

}  // namespace game
