#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/ui/OverPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

using Type = engine::InputEvent::Type;

// The centre of a control on the screen, when it is on screen and can be pressed.
bool CentreOf(engine::ui::Button* button, engine::Vector2& out) {
    if (!button || !button->GetGameObject().ActiveInHierarchy() || !button->IsInteractable() ||
        !button->Enabled())
        return false;
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(&button->GetTransform());
    if (!rt) return false;
    const auto corners = rt->WorldCorners();
    out = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    return true;
}

}  // namespace

int AutoPlayer::Roll(int minInclusive, int maxExclusive) {
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_random);
}

float AutoPlayer::Roll(float minInclusive, float maxInclusive) {
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(m_random);
}

void AutoPlayer::Later(int framesFromNow, Type type, engine::Vector2 at) {
    m_plan.push_back({engine::Time::FrameCount() + framesFromNow, {type, at}});
}

void AutoPlayer::Tap(engine::Vector2 screen) {
    Later(0, Type::PointerDown, screen);
    Later(2, Type::PointerUp, screen);
    m_idleUntil = engine::Time::FrameCount() + 30;
}

bool AutoPlayer::PressVisibleButtons() {
    game::UIManager& ui = game::UIManager::Instance();
    engine::Vector2 at;
    if (game::OverPanel* over = ui.OverPanel.Get(); over && over->IsShown()) {
        if (CentreOf(over->adBtn.Get(), at) || CentreOf(over->bg.Get(), at)) Tap(at);
        return true;
    }
    if (game::StartPanel* start = ui.StartPanel.Get(); start && start->IsShown()) {
        if (CentreOf(start->startBtn.Get(), at)) Tap(at);
        return true;
    }
    return false;
}

void AutoPlayer::Update() {
    // Nothing to play until the main scene is up (a plain start shows the splash first); asking
    // the game's singletons earlier would make empty ones.
    if (engine::SceneManager::ActiveSceneName() != "Main") return;
    const int now = engine::Time::FrameCount();
    while (!m_plan.empty() && m_plan.front().frame <= now) {
        engine::Input::Inject(m_plan.front().event);
        m_plan.pop_front();
    }
    if (!m_plan.empty() || now < m_idleUntil) return;
    if (!m_dragging && PressVisibleButtons()) return;
    if (game::BattleManager::Instance().gameType == game::GameType::Classic) {
        PlayClassic();
    } else {
        PlayBoard();
    }
}

void AutoPlayer::PlayBoard() {
    game::BattleManager& battle = game::BattleManager::Instance();
    game::Cube* held = battle.cube.Get();
    if (!m_dragging) {
        if (!held || battle.isPause || !battle.isControl) return;
        m_targetX = Roll(-2.0f, 2.0f);
        m_pointer = {static_cast<float>(engine::Screen::Width()) * 0.5f,
                     static_cast<float>(engine::Screen::Height()) * 0.45f};
        Later(0, Type::PointerDown, m_pointer);
        m_dragging = true;
        return;
    }
    const float dx = held ? m_targetX - held->GetTransform().Position().x : 0.0f;
    if (!held || std::fabs(dx) < 0.05f || battle.isPause) {
        Later(0, Type::PointerUp, m_pointer);
        m_dragging = false;
        m_idleUntil = engine::Time::FrameCount() + Roll(30, 70);
        return;
    }
    // At most a tenth of a unit a frame: a quick but human swipe. The move just asked for is
    // only felt next frame, so each step goes half the way: a full step overshoots by what is
    // still on its way, and in some windows swings about the target for ever.
    const float perPixel = battle.AimUnitsPerPixel();
    m_pointer.x += std::clamp(0.5f * dx / perPixel, -12.0f, 12.0f);
    Later(0, Type::PointerMove, m_pointer);
}

void AutoPlayer::PlayClassic() {
    if (game::ClassicBattleManager::Instance().isPause) return;
    static constexpr engine::Vector2 kDirections[4] = {{-60, 0}, {60, 0}, {0, 60}, {0, -60}};
    const engine::Vector2 from{static_cast<float>(engine::Screen::Width()) * 0.5f,
                               static_cast<float>(engine::Screen::Height()) * 0.45f};
    const engine::Vector2 to = from + kDirections[Roll(0, 4)];
    Later(0, Type::PointerDown, from);
    Later(2, Type::PointerMove, to);
    Later(4, Type::PointerUp, to);
    m_idleUntil = engine::Time::FrameCount() + 20;
}

}  // namespace app
