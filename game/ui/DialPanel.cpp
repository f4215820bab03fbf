/*
 * Spins a pointer to a random segment and hands out that segment's prize. Turn picks index,
 * TurnAnim grants the prize and starts the tween, and the tween's end runs TurnEnd and then
 * GetAward, which only displays what was granted. All of them look the prize up again through
 * index, so it must not change during a spin. While m_turning is set, Update plays the ticks.
 */
#include "game/ui/DialPanel.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/DialItem.h"
#include "game/ui/GamePanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// Tied to the 60 degrees a segment takes in TurnDegrees; a segment with no row in the dial table
// spins but gives nothing.
constexpr int kSegments = 6;
// Icons start up to this far from the award node on each axis, so they scatter over a square and
// not a circle.
constexpr float kSpread = 200.0f;

const engine::Sprite* PrizeSprite(AwardType type) {
    switch (type) {
        case AwardType::Gold:
            return engine::Resources::Load<engine::Sprite>("Textures/coin");
        case AwardType::SmokeBall:
            return engine::Resources::Load<engine::Sprite>("Textures/ShuffleBallIcon");
        case AwardType::HeavyBall:
            return engine::Resources::Load<engine::Sprite>("Textures/JokerBallIcon");
    }
    return nullptr;
}

// The prize of a segment; null past the end of the table.
const DialInfo* Prize(int segment) {
    const std::vector<const DialInfo*> prizes = StaticData::Instance().GetDialInfoList();
    if (segment < 0 || segment >= static_cast<int>(prizes.size())) return nullptr;
    // The list is local but holds pointers, so the row outlives it for as long as StaticData keeps
    // its rows.
    return prizes[static_cast<std::size_t>(segment)];
}

// Grants the prize (saved); false for a kind the dial does not know.
bool Grant(const DialInfo& prize) {
    GameData& data = GameData::Instance();
    switch (prize.AwardType) {
        case AwardType::Gold:
            data.AddGold(prize.Num);
            return true;
        case AwardType::SmokeBall:
            data.AddSmokeBall(prize.Num);
            return true;
        case AwardType::HeavyBall:
            data.AddHeavyBall(prize.Num);
            return true;
    }
    return false;
}

}  // namespace

float DialPanel::TurnDegrees(int segment) {
    // An amount to add, not a final angle: segment 2 gives -120 - 1440 = -1560 degrees, four full
    // turns and two segments. Show sets the pointer back to 180 first, so that each spin counts
    // from the same place.
    return -60.0f * static_cast<float>(segment) - 1440.0f;
}

float DialPanel::TurnSeconds(int segment) {
    // The 24 is four turns of six segments, at 0.05 seconds a segment. Segment 2 takes 26 * 0.05 =
    // 1.3 seconds for its 1560 degrees, so the average speed is the same for every segment.
    return static_cast<float>(segment + 24) * 0.05f;
}

void DialPanel::Start() {
    SetActive(turn, true);
    Bind(turn, [this] { Turn(); });
    Bind(gain, [this] { Gain(); });
    Bind(exit, [this] { Exit(); });
    SetActive(adIcon, GameData::Instance().IsAD);
}

void DialPanel::Show() {
    BasePanel::Show();
    SetActive(gain, false);
    SetActive(exit, true);
    SetActive(turn, true);
    if (engine::Transform* p = pointer.Get()) p->SetEulerAngles({0.0f, 0.0f, 180.0f});
    UpdateGold();
}

void DialPanel::Close() {
    BasePanel::Close();
}

void DialPanel::Exit() {
    Close();
}

void DialPanel::UpdateGold() {
    const game::PlayerInfo& player = GameData::Instance().PlayerInfo();
    SetText(goldText, std::to_string(player.Gold));
    SetText(smokeBallText, CountText(player.SmokeBallCount));
    SetText(heavyBallText, CountText(player.HeavyBallCount));
}

void DialPanel::Turn() {
    // Hidden until the next Show, which is what limits an opening to one spin.
    SetActive(turn, false);
    index = engine::Random::Range(0, kSegments);
    TurnAnim();
}

void DialPanel::TurnAnim() {
    GrantAward();
    engine::Transform* p = pointer.Get();
    if (!p) {
        // With no pointer there is no tween to wait for, so the prize is shown straight away.
        GetAward();
        return;
    }
    m_turning = true;
    // Takes the resting peg as the starting point, or the first Update could tick before the
    // pointer has moved: 180 degrees is peg 6.
    m_peg = PegAt(p->EulerAngles().z);
    // The callback holds a Ref and checks it, because the panel may be gone by the time the tween
    // completes.
    engine::Ref<DialPanel> self(this);
    engine::Tweens::RotateAdd(*p, {0.0f, 0.0f, TurnDegrees(index)}, TurnSeconds(index))
        .OnComplete([self] {
            if (DialPanel* panel = self.Get()) panel->TurnEnd();
        });
}

void DialPanel::TurnEnd() {
    m_turning = false;
    GetAward();
}

void DialPanel::GrantAward() {
    const DialInfo* prize = Prize(index);
    // With no row, or a kind Grant does not know, nothing was added and the counters need no
    // refresh.
    if (!prize || !Grant(*prize)) return;
    // Every counter shows what the player has from now on, the HUD's under the dial too.
    UpdateGold();
    if (GamePanel* hud = UIManager::Instance().GamePanel.Get()) hud->UpdateUI();
}

engine::Transform* DialPanel::CounterOf(AwardType type) const {
    switch (type) {
        case AwardType::Gold:
            return gold.Get();
        case AwardType::SmokeBall:
            // Without a counter of its own, a prop's icons fly to the gold counter.
            return smokeBall ? smokeBall.Get() : gold.Get();
        case AwardType::HeavyBall:
            return heavyBall ? heavyBall.Get() : gold.Get();
    }
    return nullptr;
}

int DialPanel::PegAt(float degrees) {
    // fmod keeps the sign of its input, so a turn is added and the remainder taken again to land
    // in 0 to 360. For example -45 becomes 315, and 315 / 30 = 10.5 is peg 10.
    const float turn = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    return static_cast<int>(turn / (360.0f / kPegs)) % kPegs;
}

// At most one tick a frame: at full speed several pegs pass in one, and a burst of clicks on
// one frame is heard as one loud click anyway.
void DialPanel::Update() {
    engine::Transform* p = pointer.Get();
    if (!m_turning || !p) return;
    const int peg = PegAt(p->EulerAngles().z);
    // Any difference counts, so the step from peg 0 to peg 11 ticks like the others.
    if (peg != m_peg) GameSounds::Play(Cue::DialTick);
    m_peg = peg;
}

// The prize was given as the wheel started; this is the moment the player sees and hears it.
void DialPanel::GetAward() {
    if (const DialInfo* prize = Prize(index)) {
        GameSounds::Play(Cue::DialPrize);
        const engine::Sprite* sprite = PrizeSprite(prize->AwardType);
        engine::Transform* parent = award.Get();
        const engine::Transform* target = CounterOf(prize->AwardType);
        // A missing parent, counter or sprite skips the icons only; the sound and the counters
        // still follow.
        for (int i = 0; i < prize->Num && parent && target && sprite; ++i) {
            engine::GameObject* go = ObjectPool::Instance().Spawn("DialItem", "UI/", parent);
            DialItem* item = go ? go->GetComponent<DialItem>() : nullptr;
            if (!item) break;
            go->GetTransform().SetParent(parent, false);
            // Set after SetParent, since a local position is measured from the parent.
            go->GetTransform().SetLocalPosition({engine::Random::Range(-kSpread, kSpread),
                                                 engine::Random::Range(-kSpread, kSpread), 0.0f});
            item->SetIcon(sprite, target->Position());
        }
    }
    UpdateGold();
}

void DialPanel::UpdateADBtn() {
    IsAdReady(
        "qbvm_zpcj",
        [this] {
            if (engine::ui::Button* b = turn.Get()) b->SetInteractable(true);
        },
        [this] {
            if (engine::ui::Button* b = turn.Get()) b->SetInteractable(false);
        });
}

}  // namespace game
