#include "game/classic/ClassicBattleManager.h"

#include <cmath>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/GameEvents.h"
#include "game/battle/GameSounds.h"
#include "game/classic/ClassicCube.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/classic/ClassicRestore.h"
#include "game/data/GameData.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/OverPanel.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

void CollectCells(engine::Transform& t, std::vector<engine::Vector3>& out) {
    out.push_back(t.Position());
    for (engine::Transform* child : t.Children())
        CollectCells(*child, out);
}

ClassicCubeManager& Grid() {
    return ClassicCubeManager::Instance();
}

// Whether some tile of the grid is still flying into its partner (its level is not up yet).
bool MergeInFlight() {
    for (int x = 0; x < ClassicCubeManager::kSize; ++x)
        for (int y = 0; y < ClassicCubeManager::kSize; ++y)
            if (ClassicCube* t = Grid().At(x, y);
                t && t->IsUpgrade && t->GetGameObject().ActiveSelf())
                return true;
    return false;
}

// Whether the grid's tiles went back to the pool under it: the player left the game mid-swipe.
bool BoardPutAway() {
    for (int x = 0; x < ClassicCubeManager::kSize; ++x)
        for (int y = 0; y < ClassicCubeManager::kSize; ++y)
            if (ClassicCube* t = Grid().At(x, y); t && !t->GetGameObject().ActiveSelf())
                return true;
    return false;
}

}  // namespace

void ClassicBattleManager::Start() {
    BuildPositions();
}

void ClassicBattleManager::BuildPositions() {
    posList = {};
    const int rows = static_cast<int>(squareList.size());
    for (int i = 0; i < rows && i < higth; ++i) {
        engine::Transform* row = squareList[static_cast<std::size_t>(rows - 1 - i)].Get();
        if (!row) continue;
        std::vector<engine::Vector3> cells;
        CollectCells(*row, cells);
        for (int x = 0; x < width && x < static_cast<int>(cells.size()); ++x)
            posList[static_cast<std::size_t>(x)][static_cast<std::size_t>(i)] =
                cells[static_cast<std::size_t>(x)];
    }
}

void ClassicBattleManager::Update() {
    if (MoveInProgress()) {
        KeepKeyForNextMove();
        return;
    }
    if (!isPause) InputUpdate();
}

bool ClassicBattleManager::MoveInProgress() const {
    return m_moveRoutine && GetGameObject().GetWorld().GetScheduler().IsRunning(m_moveRoutine);
}

std::optional<DirType> ClassicBattleManager::PressedDirection() {
    using engine::InputAction;
    const std::pair<InputAction, DirType> ways[] = {{InputAction::Left, DirType::Left},
                                                    {InputAction::Right, DirType::Right},
                                                    {InputAction::Up, DirType::Up},
                                                    {InputAction::Down, DirType::Down}};
    for (const auto& [action, dir] : ways)
        if (engine::InputActions::Pressed(action)) return dir;
    return std::nullopt;
}

// A key pressed while a move still runs is not lost: the newest one waits and is played as
// soon as the board takes moves again (a player who corrects a press gets the correction).
void ClassicBattleManager::KeepKeyForNextMove() {
    if (auto dir = PressedDirection()) m_keptKey = dir;
}

void ClassicBattleManager::StartGame() {
    // The board may start before this component's own Start (it is enabled just before).
    BuildPositions();
    m_keptKey.reset();
    Grid().Init(higth, width);
    const auto& saved = GameData::Instance().ModelInfo().CubeDataList;
    // Only tiles on free cells of the grid; a saved board with none of them starts anew.
    const ClassicRestore::Result fit =
        saved ? ClassicRestore::Filter(*saved, width, higth) : ClassicRestore::Result{};
    if (fit.Dropped() > 0)
        engine::Log::Warning("存档棋盘恢复时丢弃了" + std::to_string(fit.Dropped()) +
                             "个方块（超出格子" + std::to_string(fit.offGrid) + "，等级无效" +
                             std::to_string(fit.level) + "，格子重复" + std::to_string(fit.shared) +
                             "）");
    if (!fit.kept.empty()) {
        for (const ClassicRestore::Tile& tile : fit.kept)
            CreateCube(tile.x, tile.y, tile.level);
        if (fit.Dropped() > 0) SaveCubeInfo();
    } else {
        int lastX = -1;
        int lastY = -1;
        for (int n = 0; n < 2; ++n) {
            int cx = 0;
            int cy = 0;
            do {
                cx = engine::Random::Range(0, width);
                cy = engine::Random::Range(0, higth);
            } while (cx == lastX && cy == lastY);
            CreateCube(cx, cy, engine::Random::Range(1, 3));
            lastX = cx;
            lastY = cy;
        }
        SaveCubeInfo();
    }
    isPause = false;
    isWin = false;
    JudgeFailure();
}

std::optional<DirType> ClassicBattleManager::SwipeDirection(engine::Vector2 d) const {
    if (glm::length(d) <= dis) return std::nullopt;
    if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? DirType::Right : DirType::Left;
    return d.y > 0 ? DirType::Up : DirType::Down;
}

void ClassicBattleManager::KeySwipes() {
    // Arrow keys (and a controller's d-pad or stick) swipe too, for players at a keyboard.
    std::optional<DirType> dir = std::exchange(m_keptKey, std::nullopt);
    if (!dir) dir = PressedDirection();
    if (!dir || BoardCovered()) return;
    ++playerMoves;
    Merge(*dir);
}

// A key stands in for a swipe on the board, so it acts only when a press on the board would reach
// it: not while a panel or dialog (game over, restart, home screen) lies over the board.
bool ClassicBattleManager::BoardCovered() const {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    engine::Camera* cam = engine::Camera::Main();
    if (!events || !cam) return false;
    const engine::Vector3 centre = (GetPos(0, 0) + GetPos(width - 1, higth - 1)) * 0.5f;
    const engine::Vector3 screen = cam->WorldToScreenPoint(centre);
    std::vector<engine::ui::RaycastResult> hits;
    events->RaycastAll({screen.x, screen.y}, hits);
    return !hits.empty();
}

void ClassicBattleManager::InputUpdate() {
    KeySwipes();
    if (isPause) return;
    if (engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        events && events->IsPointerOverGameObject()) {
        // A press on a control is no swipe, and ends the watch of an earlier press on the board.
        if (engine::Input::GetMouseButtonDown()) isClick = false;
        return;
    }
    const engine::Vector2 pointer = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown()) {
        oldMousePos = pointer;
        isClick = true;
    } else if (engine::Input::GetMouseButton() && isClick) {
        if (auto dir = SwipeDirection(pointer - oldMousePos)) {
            ++playerMoves;
            Merge(*dir);
            isClick = false;
        }
    }
}

void ClassicBattleManager::Merge(DirType dirType) {
    switch (dirType) {
        case DirType::Left:
            for (int y = 0; y < higth; ++y)
                for (int x = 0; x < width; ++x)
                    Merge(x, y, 1, width, true);
            break;
        case DirType::Right:
            for (int y = 0; y < higth; ++y)
                for (int x = width - 1; x >= 0; --x)
                    Merge(x, y, -1, width, true);
            break;
        case DirType::Up:
            for (int x = 0; x < width; ++x)
                for (int y = higth - 1; y >= 0; --y)
                    Merge(x, y, -1, higth, false);
            break;
        case DirType::Down:
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < higth; ++y)
                    Merge(x, y, 1, higth, false);
            break;
    }
    if (!isMove) return;
    GameSounds::Play(Cue::ClassicSlide);
    isPause = true;
    m_moveRoutine = StartCoroutine(CreateCube());
    isMove = false;
}

void ClassicBattleManager::Merge(int x, int y, int offset, int lenght, bool isX) {
    ClassicCube* moving = Grid().At(x, y);
    if (!moving) return;
    const int c = isX ? x : y;
    auto cell = [&](int p) { return isX ? std::pair{p, y} : std::pair{x, p}; };
    std::optional<std::pair<int, int>> lastEmpty;
    for (int p = c - offset; p >= 0 && p < lenght; p -= offset) {
        const auto [cx, cy] = cell(p);
        ClassicCube* there = Grid().At(cx, cy);
        if (!there) {
            lastEmpty = std::pair{cx, cy};
            continue;
        }
        if (there->levelNum == moving->levelNum && !there->IsUpgrade) {
            moving->SetPos(cx, cy);
            moving->SetTargetCube(*there);
            Grid().Set(cx, cy, moving);
            Grid().Set(x, y, nullptr);
            isMove = true;
            return;
        }
        break;
    }
    if (!lastEmpty) return;
    const auto [ex, ey] = *lastEmpty;
    moving->SetPos(ex, ey);
    moving->SetTargetPos(GetPos(ex, ey));
    Grid().Set(ex, ey, moving);
    Grid().Set(x, y, nullptr);
    isMove = true;
}

void ClassicBattleManager::CreateCube(int x, int y, int level) {
    ClassicCube* tile = Grid().Create(x, y);
    if (!tile) return;
    if (level == -1) level = GetLevel();
    tile->Init(x, y, level, true);
    tile->GetTransform().SetPosition(GetPos(x, y));
}

engine::Coroutine ClassicBattleManager::CreateCube() {
    co_await engine::WaitForSeconds{0.2f};
    // The merge flights end at the same moment; the new tile, the dead-end test and the save
    // wait for them so that they see the merged levels.
    co_await engine::WaitUntil{[] { return !MergeInFlight(); }};
    // A board put away during the swipe gets no new tile and is not saved: the next start
    // restores it as it was before the swipe.
    if (BoardPutAway()) co_return;
    const auto [x, y] = GetPos();
    CreateCube(x, y, -1);
    JudgeFailure();
    SaveCubeInfo();
    isPause = false;
}

bool ClassicBattleManager::JudgeFailure() {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < higth; ++y) {
            ClassicCube* t = Grid().At(x, y);
            if (!t) return false;
            const std::pair<int, int> around[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : around) {
                if (!IsScope(nx, ny)) continue;
                ClassicCube* n = Grid().At(nx, ny);
                if (n && n->levelNum == t->levelNum) return false;
            }
        }
    }
    if (OverPanel* over = UIManager::Instance().OverPanel.Get()) over->Show(false, false);
    return true;
}

void ClassicBattleManager::Victory() {
    if (isWin) return;
    isWin = true;
    if (OverPanel* over = UIManager::Instance().OverPanel.Get()) over->Show(true, true);
}

void ClassicBattleManager::Again() {
    GameData& data = GameData::Instance();
    GameEvents::End(GameType::Classic, data.ModelInfo().Score);
    data.CleanScore();
    data.CleanBestLevel();
    StopAllCoroutines();
    m_keptKey.reset();
    CleanAllCube();
    SaveCubeInfo();
    isPause = false;
    StartGame();
}

void ClassicBattleManager::CleanGlobule() {
    for (ClassicCube* t : Grid().GetCubeInLevelList(maxNum)) {
        Grid().RemoveCube(t->x, t->y);
        t->Recycle();
    }
    SaveCubeInfo();
    isPause = false;
}

void ClassicBattleManager::SaveCubeInfo() {
    std::vector<CubeInfo> list;
    for (int y = 0; y < higth; ++y) {
        for (int x = 0; x < width; ++x) {
            if (ClassicCube* t = Grid().At(x, y))
                list.push_back(CubeInfo{t->levelNum, static_cast<float>(x), static_cast<float>(y)});
        }
    }
    GameData::Instance().SaveCubeInfo(std::move(list));
}

void ClassicBattleManager::CleanAllCube() {
    ObjectPool::Instance().UnspawnAll();
    Grid().CleanAllCube();
}

int ClassicBattleManager::GetLevel() const {
    return engine::Random::Range(minNum, maxNum);
}

engine::Vector3 ClassicBattleManager::GetPos(int x, int y) const {
    if (!IsScope(x, y)) return engine::Vector3(0.0f);
    return posList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

std::pair<int, int> ClassicBattleManager::GetPos() const {
    std::vector<std::pair<int, int>> empty;
    for (int y = 0; y < higth; ++y)
        for (int x = 0; x < width; ++x)
            if (!Grid().At(x, y)) empty.emplace_back(x, y);
    if (empty.empty()) return {0, 0};
    return empty[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(empty.size())))];
}

bool ClassicBattleManager::IsScope(int x, int y) const {
    return x >= 0 && x < width && y >= 0 && y < higth;
}

}  // namespace game
