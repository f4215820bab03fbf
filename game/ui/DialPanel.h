// The lucky dial: one free spin per opening. The pointer turns four times round plus the chosen
// segment, the segment's prize (from the dial table) is granted when it stops, and one icon per
// prize unit flies from around the wheel to the panel's gold counter.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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
    int index = 0;

    // The pointer's turn for a segment (degrees about z) and how long it takes.
    static float TurnDegrees(int segment);
    static float TurnSeconds(int segment);

    void Start() override;
    void Show() override;
    void Close() override;
    void Exit();
    void Gain() {}
    void UpdateGold();
    void Turn();
    void TurnAnim();
    void TurnEnd();
    void GetAward();
    void UpdateADBtn();
    engine::ui::Button* BackButton() override { return exit.Get(); }

    // Ours: a tick each time a peg of the wheel passes the pointer while it turns.
    void Update() override;
    static constexpr int kPegs = 12;

private:
    static int PegAt(float degrees);
    bool m_turning = false;
    int m_peg = 0;
};

}  // namespace game
