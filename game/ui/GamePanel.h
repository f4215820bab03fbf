// The in-game HUD of all four modes: score, best score, grade progress, gold and prop counts, the
// next body, and the in-game buttons. It keeps no copy of any value: UpdateUI reads everything
// again, and the numbers are read again every frame, so a change made anywhere (a dial prize, a
// purchase) shows from the next frame on.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Cube.h"
#include "game/battle/GameType.h"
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
    // The next body as the board will show it: one of each kind on a stage of its own, drawn
    // into `nextView`. Without them the swatch and the number stand in.
    engine::Ref<Cube> nextBall;
    engine::Ref<Cube> nextCube;
    engine::Ref<engine::GameObject> nextView;
    // Draws the stage only while NEXT is on screen.
    engine::Ref<engine::Camera> nextCamera;
    // The size the shown body is drawn at, whatever its number (the picture is framed for it).
    static constexpr float kNextBodySize = 1.0f;

    // The number a level stands for, as the bodies show it: 2 … 4096, then 8K … 4096K, 8M …
    static std::string NumberText(int level);

    void Start() override;
    void Show() override;
    void PanelGame();
    void StartGame();
    void UpdateShopBtn();
    void UpdateUI();
    void UpdateNext();
    void Update() override;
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

private:
    // The numbers: score, best, grade, progress, gold and the prop counts.
    void UpdateCounters();
    // The advert marks in place of a prop count at zero (only where rewarded adverts exist).
    void UpdatePropMarks();
    // The start overlay, stepped aside for the restart question, comes back.
    void BringBackOverlay();

    // The body NEXT shows wears the next level and the mode's style; redressed only on change.
    void DressNextBody(int level);

    bool m_overlayAside = false;
    struct NextLook {
        int level = 0;
        GameType mode = GameType::Ball;
        std::string mesh;
        int cubeLook = 0;
        bool operator==(const NextLook&) const = default;
    };
    std::optional<NextLook> m_nextLook;
};

}  // namespace game
