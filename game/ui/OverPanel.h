// The result panel: after a failure, continue (the board is thinned) or give up (the mode
// restarts); after a pass or a classic win, the victory banner that waits for a tap.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class OverPanel : public BasePanel {
public:
    engine::Ref<engine::GameObject> failure;
    engine::Ref<engine::GameObject> victory;
    engine::Ref<engine::GameObject> win;
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::ui::Button> adBtn;
    engine::Ref<engine::ui::Button> giveUp;
    engine::Ref<engine::ui::Button> bg;
    bool isVictory = false;
    bool isWin = false;
    // Ours: the banners' captions (a full board, a classic dead end, a grade up, a classic win)
    // and the score of the game that just ended.
    engine::Ref<engine::ui::Text> failureText;
    engine::Ref<engine::ui::Text> victoryText;
    engine::Ref<engine::ui::Text> scoreText;

    void Awake() override;
    void Start() override;
    void Update() override;
    using BasePanel::Show;
    void Show(bool victoryShown, bool winShown);
    void End();
    void PlayAD();
    void PlaySucceed();
    void GiveUp();
    void Click();
    void Close() override;
    // Makes the continue button interactable exactly when the game-over placement has an advert
    // ready. Nothing calls it; a layout may bind it by name.
    void UpdateADBtn();
    // The victory banner's tap; a lost game is not given up by the back key.
    engine::ui::Button* BackButton() override { return isVictory ? bg.Get() : nullptr; }

private:
    void ShowCaptions();
    // The victory banner has given way to its hint: a tap (or a key) goes on.
    bool WaitsForTap() const;
};

}  // namespace game
