// The lucky dial: one free spin per opening. The pointer turns four times round plus the chosen
// segment. The segment's prize (from the dial table) is granted and saved as the spin starts, so
// that closing the window mid-spin cannot lose it, and every counter shows it from then on; the
// spin only shows it: when the pointer stops, one icon per prize unit flies from around the
// wheel to the panel's counter of that prize (gold, smoke balls or heavy balls).
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/AwardType.h"
#include "game/ui/BasePanel.h"

namespace game {

class DialPanel : public BasePanel {
public:
    engine::Ref<engine::ui::Button> turn;
    engine::Ref<engine::ui::Button> gain;
    engine::Ref<engine::ui::Button> exit;
    engine::Ref<engine::Transform> pointer;
    engine::Ref<engine::Transform> award;
    engine::Ref<engine::Transform> gold;
    engine::Ref<engine::ui::Text> goldText;
    engine::Ref<engine::GameObject> adIcon;
    // Ours: the prop counters beside the gold, where prop prizes fly to.
    engine::Ref<engine::Transform> smokeBall;
    engine::Ref<engine::Transform> heavyBall;
    engine::Ref<engine::ui::Text> smokeBallText;
    engine::Ref<engine::ui::Text> heavyBallText;
    int index = 0;

    // The pointer's turn for a segment (degrees about z) and how long it takes.
    static float TurnDegrees(int segment);
    static float TurnSeconds(int segment);

    void Start() override;
    void Show() override;
    void Close() override;
    void Exit();
    void Gain() {}
    // The gold counter, and the prop counters beside it.
    void UpdateGold();
    void Turn();
    // Grants the prize of `index` at once, then turns the pointer to it.
    void TurnAnim();
    void TurnEnd();
    // Shows the prize the spin granted: the flying icons and the counters.
    void GetAward();
    void UpdateADBtn();
    engine::ui::Button* BackButton() override { return exit.Get(); }

    // A tick each time a peg of the wheel passes the pointer while it turns.
    void Update() override;
    static constexpr int kPegs = 12;

private:
    void GrantAward();
    // Where icons of a prize fly to: the panel's counter of that kind.
    engine::Transform* CounterOf(AwardType type) const;
    static int PegAt(float degrees);
    bool m_turning = false;
    int m_peg = 0;
};

}  // namespace game
