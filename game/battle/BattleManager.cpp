#include "game/battle/BattleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BoardKeeper.h"
#include "game/battle/BoardRestore.h"
#include "game/battle/Cube.h"
#include "game/battle/CubeManager.h"
#include "game/battle/GameEvents.h"
#include "game/battle/GameSounds.h"
#include "game/battle/Planks.h"
#include "game/battle/ReducedMotion.h"
#include "game/battle/ReleaseRefusal.h"
#include "game/battle/SceneObjItem.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/TimerSystem.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/ScreenFade.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

bool IsCubeMode(GameType t) {
    return t == GameType::Cube || t == GameType::CubeSZ;
}

constexpr float kNextBallWait = 0.4f;
constexpr float kCameraMoveSeconds = 2.0f;
constexpr float kVibrateSpacing = 0.5f;
// The lay-down scan: rays 0.05 apart across the top of the segment (x - 1.95 to x + 2.0).
constexpr int kScanRays = 80;
constexpr float kScanSpacing = 0.05f;
// The held body refuses its release when it touches a body of another number; bodies count as
// touching up to a hundredth of a unit apart. A little more is allowed for here.
constexpr float kTouchReach = 0.015f;

// The number-texture name of a level: the number itself up to 4096, then in K and M.
std::string NumberTextureName(int level) {
    const char* suffix = "_color";
    int shift = level;
    if (level >= 23) {
        suffix = "M_color";
        shift = level - 20;
    } else if (level >= 13) {
        suffix = "K_color";
        shift = level - 10;
    }
    return "Textures/ballNum/ball_" + std::to_string(1LL << shift) + suffix;
}

const char* const kColours[11] = {"#f95d5d", "#ffaa00", "#82d318", "#00e1ff", "#5e8bfc", "#b96dfc",
                                  "#ff4da2", "#00ff97", "#ffe600", "#ff6700", "#ffffff"};

}  // namespace

void BattleManager::OnAwake() {
    ExposeMethod("MoveScene", [this] { MoveScene(); });
    ExposeMethod("StartLevel", [this] { StartLevel(); });
}

engine::Vector3 BattleManager::HomePosition() const {
    engine::Camera* cam = engine::Camera::Main();
    const float z = cam ? cam->GetTransform().Position().z : -10.0f;
    return {0.0f, 3.0f, z};
}

// ---- Game control -------------------------------------------------------------------------

void BattleManager::StartGame() {
    GameSounds::PlayMusic(Track::Play);
    PreloadMeshes();
    cube = nullptr;
    isPause = false;
    ballLayer = gameType == GameType::Ball ? "Ball" : "Cube";
    engine::Camera* cam = engine::Camera::Main();
    ClassicBattleManager& classic = ClassicBattleManager::Instance();
    if (gameType == GameType::Classic) {
        if (classicBg) classicBg->SetActive(true);
        if (cam) cam->orthographic = true;
        MoveCamera(HomePosition(), true);
        classic.SetEnabled(true);
        classic.StartGame();
        return;
    }
    if (classicBg) classicBg->SetActive(false);
    if (cam) cam->orthographic = false;
    hasUpcomingLevel = false;  // drawn afresh for this mode's level
    sceneCount = 0;
    NextScene(GameData::Instance().ModelInfo().Level);
    MoveCamera(HomePosition(), true);
    ReadCubeInfo();
    CreateBall();
    classic.SetEnabled(false);
}

void BattleManager::StopCreateBall() {
    if (createBallRoutine) StopCoroutine(createBallRoutine);
}

void BattleManager::BaceHome() {
    if (isPause) return;
    GameEvents::End(gameType, GameData::Instance().ModelInfo().Score);
    KeepBoardSaved();
    StopCreateBall();
    sceneCount = 0;
    CleanAllBall();
    ClearMap();
    // The held body went back to the pool with everything else: nothing is held any more, so
    // a drag on the home screen cannot reach it.
    cube = nullptr;
    isControl = false;
    UIManager& ui = UIManager::Instance();
    if (HomePanel* home = ui.HomePanel.Get()) home->Show();
    if (GamePanel* hud = ui.GamePanel.Get()) hud->Close();
    GameSounds::PlayMusic(Track::Home);
    MoveCamera(HomePosition(), true);
    // The day's game ends at home; the ball mode is the archived one again.
    GameData::Instance().EndDaily();
}

void BattleManager::Again() {
    GameData& data = GameData::Instance();
    GameEvents::End(gameType, data.ModelInfo().Score);
    // The day's game played again is the same game: an empty board, the day's sequence.
    if (data.InDaily()) data.BeginDaily(data.DailyDate());
    data.CleanScore();
    data.CleanBestLevel();
    StopCreateBall();
    sceneCount = 0;
    CleanAllBall();
    ClearMap();
    NextScene(data.ModelInfo().Level);
    MoveCamera(HomePosition(), true);
    SaveCubeInfo();
    isPause = false;
    TestPass();
    RedrawNextLevel();
    CreateBall();
}

void BattleManager::CleanGlobule() {
    const int threshold = GameData::Instance().ModelInfo().Level + numMax - 1;
    for (Cube* c : CubeManager::Instance().GetCubeInLevelList(threshold))
        c->Recycle();
    if (Cube* held = cube.Get()) held->Recycle();
    SaveCubeInfo();
    isPause = false;
    TestPass();
    nextLevel = TakeNextLevel();
    CreateCube(nextLevel, true);
}

void BattleManager::ContinueGame() {
    isPause = false;
    TestPass();
}

void BattleManager::CleanAllBall() {
    ObjectPool::Instance().UnspawnAll();
    CubeManager::Instance().CleanAllCube();
}

// ---- Board and bodies ---------------------------------------------------------------------

void BattleManager::CreateCube(int level, bool isAnim) {
    Cube* made = CubeManager::Instance().Create();
    cube = made;
    if (!made) return;
    std::string meshName;
    if (gameType == GameType::Ball) {
        const PlayerInfo& p = GameData::Instance().PlayerInfo();
        if (const BallInfo* style = StaticData::Instance().GetBallInfo(p.SelectBallID))
            meshName = style->MeshName.value_or("");
    }
    made->Init(level, meshName, isAnim);
    const float y = (map1 && map1->origin) ? map1->origin->Position().y : 0.0f;
    made->GetTransform().SetPosition({0.0f, y, 0.0f});
    isControl = true;
}

void BattleManager::SaveCubeInfo() {
    std::vector<CubeInfo> list;
    const float shift = kSegmentPitch * static_cast<float>(sceneCount - 1);
    for (const auto& ref : CubeManager::Instance().cubeList) {
        Cube* c = ref.Get();
        if (!c || !c->isOpenRigidbody) continue;
        const engine::Vector3 p = c->GetTransform().Position();
        const engine::Vector3 e = c->GetTransform().EulerAngles();
        list.push_back(CubeInfo{c->levelNum, p.x, p.y + shift, p.z, e.x, e.y, e.z});
    }
    GameData::Instance().SaveCubeInfo(std::move(list));
}

void BattleManager::KeepBoardSaved() {
    // While the bodies drop to the next level they lie between two segments, and their saved
    // heights would be measured from the wrong one: the level start saves them once they land.
    if (gameType == GameType::Classic || !map1 || map2) return;
    SaveCubeInfo();
}

void BattleManager::OnApplicationQuit() {
    KeepBoardSaved();
}

void BattleManager::ReadCubeInfo() {
    const auto& saved = GameData::Instance().ModelInfo().CubeDataList;
    if (saved) {
        // Only what the board can hold; the rest is dropped once, and the board saved without it.
        const BoardRestore::Result fit =
            BoardRestore::Filter(*saved, board, [this](int level) { return GetSize(level); });
        for (const CubeInfo& info : fit.kept) {
            CreateCube(info.level, false);
            Cube* c = cube.Get();
            if (!c) continue;
            c->GetTransform().SetPosition({info.x, info.y, info.z});
            c->GetTransform().SetEulerAngles({info.rotationX, info.rotationY, info.rotationZ});
            c->OpenRigidbody();
        }
        cube = nullptr;
        if (fit.Dropped() > 0) {
            engine::Log::Warning("存档棋盘恢复时丢弃了" + std::to_string(fit.Dropped()) +
                                 "个方块（超出边界" + std::to_string(fit.outside) + "，等级无效" +
                                 std::to_string(fit.level) + "，没有空间" +
                                 std::to_string(fit.noRoom) + "）");
            SaveCubeInfo();
        }
    }
    cube = nullptr;
}

void BattleManager::NextLevel() {
    if (Cube* held = cube.Get()) held->Recycle();
    cube = nullptr;
    isPause = true;
    GameData& data = GameData::Instance();
    data.AddLevel();
    RedrawNextLevel();
    NextScene(data.ModelInfo().Level);
    Invoke("MoveScene", 1.5f);
    const ModelInfo& m = data.ModelInfo();
    if (m.BestLevel < 12) return;
    const int shrink = Shrink();
    for (Cube* c : CubeManager::Instance().GetCubeInLevelList(shrink))
        c->Recycle();
    for (Cube* c : CubeManager::Instance().Snapshot())
        c->SetLevel(c->levelNum, true);
}

void BattleManager::IsMaxLevel(int level) {
    ModelInfo& m = GameData::Instance().ModelInfo();
    if (m.BestLevel < level) m.BestLevel = level;
}

void BattleManager::PlaySoundEffect(SoundType type) {
    if (!isMusic) return;
    if (clip.empty()) LoadSoundEffect();
    const auto index = static_cast<std::size_t>(type);
    engine::AudioSource* source = audio.Get();
    if (!source || index >= clip.size() || !clip[index]) return;
    source->PlayOneShot(clip[index]);
}

void BattleManager::LoadSoundEffect() {
    clip = {engine::Resources::Load<engine::AudioClip>("Music/ball_spring"),
            engine::Resources::Load<engine::AudioClip>("Music/ball_boom")};
}

void BattleManager::PauseMusic() {
    isMusic = false;
    if (audio) audio->SetEnabled(false);
}

void BattleManager::ResumeMusic() {
    isMusic = true;
    if (audio) audio->SetEnabled(true);
}

void BattleManager::Update() {
    // First thing after the frame's physics steps, before anything looks at the board.
    if (gameType != GameType::Classic) {
        if (const SceneObjItem* lowest = map1.Get()) BoardKeeper::KeepInside(board, *lowest);
    }
    if (isControl) InputStep();
    if (vibrateTime > 0.0f) vibrateTime -= engine::Time::DeltaTime();
}

// ---- Aiming and launching -----------------------------------------------------------------

bool BattleManager::PointerOnUI() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    // Touch screens (phones, and touch displays on the desktop) watch the first touch; a touch
    // that began on a control keeps the board away until it ends.
    if (engine::Input::TouchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        if (events && events->IsPointerOverGameObject(t.fingerId)) {
            isClickUI = true;
            return true;
        }
        if (isClickUI && t.phase == engine::TouchPhase::Ended) {
            isClickUI = false;
            return true;
        }
        return false;
    }
    return events && events->IsPointerOverGameObject();
}

void BattleManager::InputStep() {
    Cube* held = cube.Get();
    if (!held || isPause) return;
    if (KeyStep(*held)) return;
    if (PointerOnUI()) return;
    const float pointerX = engine::Input::MousePosition().x;
    if (engine::Input::GetMouseButtonDown()) {
        oldMousePosX = pointerX;
        if (indicate) indicate->GetGameObject().SetActive(true);
        if (AimFollowsPointer()) FollowPointer(*held, pointerX);
    } else if (engine::Input::GetMouseButton()) {
        if (AimFollowsPointer()) {
            FollowPointer(*held, pointerX);
        } else {
            AimBy(*held, (pointerX - oldMousePosX) * AimUnitsPerPixel());
        }
        oldMousePosX = pointerX;
    } else if (engine::Input::GetMouseButtonUp()) {
        Launch(*held);
    }
}

bool BattleManager::AimFollowsPointer() {
    return engine::Settings::GetInt(kAimFollowsKey, 0) != 0;
}

void BattleManager::FollowPointer(Cube& held, float pointerX) {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vector3 p = held.GetTransform().Position();
    const engine::Vector3 screen = cam->WorldToScreenPoint(p);
    const engine::Vector3 under = cam->ScreenToWorldPoint({pointerX, screen.y, screen.z});
    AimBy(held, under.x - p.x);
}

void BattleManager::AimBy(Cube& held, float dx) {
    if (dx == 0.0f) return;
    ++playerMoves;
    engine::Transform& t = held.GetTransform();
    engine::Vector3 p = t.Position();
    p.x = std::clamp(p.x + dx, -kAimRange, kAimRange);
    t.SetPosition(p);
    if (engine::Transform* ind = indicate.Get()) {
        engine::Vector3 ip = ind->Position();
        ind->SetPosition({p.x, ip.y, ip.z});
    }
}

void BattleManager::Launch(Cube& held) {
    if (held.isTrigger) {
        GameSounds::Play(Cue::Refused);
        // Overlapping a body of another number: not here. The room the last scan found may have
        // filled since (a body still falling then, a merge's push): if there is none left
        // anywhere, the game is over now rather than never.
        RefuseRelease(held);
        TestFailure();
        return;
    }
    held.OpenRigidbody();
    ++playerMoves;
    isControl = false;
    createBallRoutine = StartCoroutine(CreateBall(0.0f));
    if (engine::Transform* ind = indicate.Get()) {
        ind->GetGameObject().SetActive(false);
        engine::Vector3 ip = ind->Position();
        ind->SetPosition({0.0f, ip.y, ip.z});
    }
    cube = nullptr;
}

// The player is shown why: the bodies in the way blink. Everything a refused release tells the
// player starts here.
void BattleManager::RefuseRelease(const Cube& held) {
    for (Cube* body : BodiesInTheWay(held))
        ReleaseRefusal::Flash(*body);
}

std::vector<Cube*> BattleManager::BodiesInTheWay(const Cube& held) const {
    // A little further than the touch that refused the release, so the body that made it is
    // found wherever along the touch reach it lies.
    const float reach = GetSize(held.levelNum) * 0.5f + 2.0f * kTouchReach;
    const engine::Vector3 at = held.GetTransform().Position();
    const std::vector<engine::Collider*> touched =
        gameType == GameType::Ball
            ? engine::Physics::OverlapSphere(at, reach, BodyMask())
            : engine::Physics::OverlapBox(at, engine::Vector3(reach),
                                          held.GetTransform().Rotation(), BodyMask());
    std::vector<Cube*> inTheWay;
    for (engine::Collider* c : touched) {
        Cube* body = Cube::On(*c);
        if (body && body != &held && body->levelNum != held.levelNum &&
            std::find(inTheWay.begin(), inTheWay.end(), body) == inTheWay.end())
            inTheWay.push_back(body);
    }
    return inTheWay;
}

// At the keys or a controller: the held body slides at a steady speed (the same in every window
// and at every frame rate) while a side is held, and drops at once where it is.
bool BattleManager::KeyStep(Cube& held) {
    const float push = engine::InputActions::Horizontal();
    const bool drop = engine::Input::GetKeyDown(engine::KeyCode::Space) ||
                      engine::Input::GetKeyDown(engine::KeyCode::Down) ||
                      engine::Input::GetGamepadButtonDown(engine::GamepadButton::A);
    if ((push == 0.0f && !drop) || BoardCovered(held)) return false;
    if (push != 0.0f) {
        if (engine::Transform* ind = indicate.Get()) ind->GetGameObject().SetActive(true);
        AimBy(held, push * kKeyAimSpeed * engine::Time::DeltaTime());
    }
    if (!drop) return false;
    Launch(held);
    return true;
}

// Keys reach the board only where a press on the board would: not through a panel over it.
bool BattleManager::BoardCovered(const Cube& held) const {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    engine::Camera* cam = engine::Camera::Main();
    if (!events || !cam) return false;
    const engine::Vector3 p = held.GetTransform().Position();
    const engine::Vector3 screen =
        cam->WorldToScreenPoint({0.0f, p.y - kBoardMiddleBelowSpawn, p.z});
    std::vector<engine::ui::RaycastResult> hits;
    events->RaycastAll({screen.x, screen.y}, hits);
    return !hits.empty();
}

float BattleManager::AimUnitsPerPixel() const {
    // The board is framed for the default window and grows with the window's height, or with
    // its width where the window is narrower than 9:16 (the camera widens its view there).
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float scale = std::min(w / kAimReferenceWidth, h / kAimReferenceHeight);
    const float pixels = scale > 0.0f ? 1.0f / scale : 1.0f;
    return pixels * kAimReferenceFrame * speed;
}

engine::Coroutine BattleManager::CreateBall(float /*time*/) {
    SaveCubeInfo();
    co_await engine::WaitForSeconds{kNextBallWait};
    CreateBall();
}

void BattleManager::CreateBall() {
    nextLevel = TakeNextLevel();
    CreateCube(nextLevel, true);
    TestFailure();
}

int BattleManager::GetLevel() const {
    const int L = GameData::Instance().ModelInfo().Level;
    int a = 0;
    int b = 0;
    if (L >= 16) {
        a = L - 7;
        b = L - 4;
    } else if (L >= 10) {
        a = L - 6;
        b = L - 4;
    } else if (L >= 5) {
        a = L - 5;
        b = L - 4;
    }
    return engine::Random::Range(numMin + a, numMax + b);
}

int BattleManager::TakeNextLevel() {
    const int level = hasUpcomingLevel ? upcomingLevel : GetLevel();
    upcomingLevel = GetLevel();
    hasUpcomingLevel = true;
    if (GamePanel* hud = UIManager::Instance().GamePanel.Get()) hud->UpdateNext();
    return level;
}

void BattleManager::RedrawNextLevel() {
    upcomingLevel = GetLevel();
    hasUpcomingLevel = true;
    if (GamePanel* hud = UIManager::Instance().GamePanel.Get()) hud->UpdateNext();
}

int BattleManager::Shrink() const {
    const ModelInfo& m = GameData::Instance().ModelInfo();
    if (m.BestLevel < 12) return 0;
    if (m.Level < 10) return m.BestLevel - 11;
    if (m.Level <= 15) return m.BestLevel - 12;
    return m.BestLevel - 13;
}

float BattleManager::GetSize(int levelNum) const {
    return static_cast<float>(levelNum) * 0.1f + 0.4f - static_cast<float>(Shrink()) * 0.1f;
}

void BattleManager::MoveCamera(engine::Vector3 position, bool isImmediately) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    if (isImmediately) {
        engine::Tweens::Kill(&cam->GetTransform());
        cam->GetTransform().SetPosition(position);
    } else {
        engine::Tweens::Move(cam->GetTransform(), position, kCameraMoveSeconds);
    }
}

void BattleManager::Vibrate() {
    if (vibrateTime > 0.0f || !GameData::Instance().PlayerInfo().IsShake) return;
    vibrateTime = kVibrateSpacing;
    engine::Handheld::Vibrate();
}

void BattleManager::CutBall(bool isSmokeBall) {
    if (Cube* held = cube.Get()) held->Recycle();
    if (createBallRoutine) {
        StopCoroutine(createBallRoutine);
        isControl = true;
    }
    const bool ball = gameType == GameType::Ball;
    const char* name = isSmokeBall ? (ball ? "Ball_Joker" : "Cube_Joker")
                                   : (ball ? "Ball_Shuffle" : "Cube_Shuffle");
    engine::GameObject* go = ObjectPool::Instance().Spawn(name);
    Cube* special = go ? go->GetComponent<Cube>() : nullptr;
    cube = special;
    if (!special) return;
    special->CloseRigidbody();
    if (isSmokeBall) {
        special->SetSmokeBall();
    } else {
        special->SetShuffleBall();
    }
    const float y = (map1 && map1->origin) ? map1->origin->Position().y : 0.0f;
    special->GetTransform().SetPosition({0.0f, y, 0.0f});
}

// ---- Failure and pass ---------------------------------------------------------------------

void BattleManager::FailureDetection() {
    SceneObjItem* map = map1.Get();
    if (!map || !map->origin) return;
    const float size = GetSize(nextLevel);
    const engine::Vector3 o = map->origin->Position();
    engine::Vector3 p{o.x - 2.0f, o.y + size * 0.5f, o.z};
    std::array<bool, kScanRays> free{};
    // Nothing moves while the board is scanned: the physics world catches up with code once.
    const engine::Physics::QueryBatch batch;
    for (bool& verdict : free) {
        p.x += kScanSpacing;
        verdict = RayIsFree(p, size);
    }
    // A stretch as wide as the new body must be free; it may hang over either end.
    // The window never needs to be wider than the scan; clamping first keeps the conversion
    // defined for any size.
    isLayDown = HasRoom(free, static_cast<int>(std::clamp(size / kScanSpacing * 0.5f, 0.0f,
                                                          static_cast<float>(kScanRays)))) &&
                CanLetGoSomewhere(o, size);
}

// The rays find a stretch that can be up to a ray narrower than the body, with the bodies on
// either side just touching it; there the held body refuses its release, and with no other
// room the game would neither go on nor end. So room also takes a place along the aim where
// the held body touches no body of another number: with half a ray to spare on either side for
// where a player's aim lands, none at the two ends of the aim, where the body stops exactly.
bool BattleManager::CanLetGoSomewhere(engine::Vector3 spawn, float size) const {
    const int places = static_cast<int>(std::lround(2.0f * kAimRange / kScanSpacing));
    for (int i = 0; i <= places; ++i) {
        const float x = -kAimRange + static_cast<float>(i) * kScanSpacing;
        const float slack = i == 0 || i == places ? 0.0f : kScanSpacing * 0.5f;
        if (LetGoIsFree({x, spawn.y, spawn.z}, size, slack)) return true;
    }
    return false;
}

bool BattleManager::LetGoIsFree(engine::Vector3 at, float size, float slack) const {
    const float reach = size * 0.5f + kTouchReach;
    const std::uint32_t mask = BodyMask();
    const std::vector<engine::Collider*> touched =
        gameType == GameType::Ball ? engine::Physics::OverlapSphere(at, reach + slack, mask)
                                   : engine::Physics::OverlapBox(at, {reach + slack, reach, reach},
                                                                 engine::IdentityRotation(), mask);
    for (engine::Collider* c : touched) {
        const Cube* body = Cube::On(*c);
        if (body && body != cube.Get() && body->levelNum != nextLevel) return false;
    }
    return true;
}

bool BattleManager::RayIsFree(engine::Vector3 start, float size) const {
    // A ray does not see a body it starts in: where the pile has grown over the start, the
    // ray's own reading would be a free drop. Only bodies of the new number leave room there
    // (it would merge with them).
    const std::vector<const Cube*> around = PileBodiesAt(start);
    if (!around.empty()) {
        return std::all_of(around.begin(), around.end(),
                           [&](const Cube* c) { return c->levelNum == nextLevel; });
    }
    return DropIsFree(start, size);
}

bool BattleManager::DropIsFree(engine::Vector3 start, float size) const {
    engine::RaycastHit hit;
    engine::Vector3 end = start + engine::Vector3(0.0f, -10.0f, 0.0f);
    bool same = false;
    // Only a body nearer than `size` below the start can make the drop unfree (a miss leaves 10
    // units, more than any body's size): a ray of that length gives the verdict of a long one,
    // and meets the top of the pile instead of every body in the column under it.
    if (engine::Physics::Raycast(start, {0.0f, -1.0f, 0.0f}, hit, size, BodyMask())) {
        end = hit.point;
        Cube* c = hit.collider ? Cube::On(*hit.collider) : nullptr;
        same = c && c->levelNum == nextLevel;
    }
    return glm::distance(start, end) >= size || same;
}

std::vector<const Cube*> BattleManager::PileBodiesAt(engine::Vector3 point) const {
    std::vector<const Cube*> bodies;
    for (engine::Collider* c : engine::Physics::OverlapSphere(point, 0.0f, BodyMask())) {
        const Cube* body = Cube::On(*c);
        // The held body waits at the spawn point: it is what the room is for, not part of it.
        if (body && body != cube.Get()) bodies.push_back(body);
    }
    return bodies;
}

std::uint32_t BattleManager::BodyMask() const {
    return engine::LayerMask::GetMask({ballLayer});
}

bool BattleManager::HasRoom(std::span<const bool> free, int halfWidth) {
    const int rays = static_cast<int>(free.size());
    for (int i = 0; i < rays; ++i) {
        if (!free[static_cast<std::size_t>(i)]) continue;
        bool all = true;
        for (int j = i - halfWidth; j <= i + halfWidth - 1 && all; ++j) {
            if (j >= 0 && j < rays && !free[static_cast<std::size_t>(j)]) all = false;
        }
        if (all) return true;
    }
    return false;
}

void BattleManager::TestFailure() {
    FailureDetection();
    if (isLayDown) return;
    if (OverPanel* over = UIManager::Instance().OverPanel.Get()) over->Show(false, false);
    GameData::Instance().CleanScore();
}

void BattleManager::TestPass() {
    const int unlockLevel = GameData::Instance().ModelInfo().Level + 7;
    for (Cube* c : CubeManager::Instance().Snapshot()) {
        if (c->levelNum >= unlockLevel) {
            Unlock(*c);
            return;
        }
    }
}

void BattleManager::PassBarrier() {
    isPause = true;
    if (OverPanel* over = UIManager::Instance().OverPanel.Get()) over->Show(true, false);
}

// ---- Number and skin visuals --------------------------------------------------------------

void BattleManager::PreloadMeshes() {
    // A missing mesh is no error here: the body that would wear it says nothing either.
    engine::Resources::Load<engine::Mesh>(kBigNumberMesh);
}

const engine::Texture* BattleManager::GetTexture(int level) {
    if (gameType == GameType::Cube && CubeLook::SymbolsOn()) {
        if (symbolTextures.empty()) {
            symbolTextures.reserve(CubeLook::kSymbolCount);
            for (int l = 1; l <= CubeLook::kSymbolCount; ++l)
                symbolTextures.push_back(
                    engine::Resources::Load<engine::Texture>(CubeLook::SymbolTextureName(l)));
        }
        const int n =
            (level % CubeLook::kSymbolCount + CubeLook::kSymbolCount - 1) % CubeLook::kSymbolCount;
        return symbolTextures[static_cast<std::size_t>(n)];
    }
    if (gameType == GameType::Cube) {
        if (!cubeTexture)
            cubeTexture = engine::Resources::Load<engine::Texture>("Textures/Eff/jianshe/1_00000");
        return cubeTexture;
    }
    if (textureList.empty()) {
        textureList.reserve(32);
        for (int l = 1; l <= 32; ++l)
            textureList.push_back(engine::Resources::Load<engine::Texture>(NumberTextureName(l)));
    }
    if (level < 1 || level > static_cast<int>(textureList.size())) return nullptr;
    return textureList[static_cast<std::size_t>(level - 1)];
}

engine::Color BattleManager::GetColor(int level) {
    return GetColor(level, gameType);
}

engine::Color BattleManager::GetColor(int level, GameType mode) {
    if (!colorList) {
        std::array<engine::Color, 11> list{};
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i] = engine::ParseHtmlColor(kColours[i]).value_or(engine::Color::White());
        colorList = list;
    }
    (*colorList)[10] = engine::ParseHtmlColor(mode == GameType::Cube ? "#3F3F3F" : "#ffffff")
                           .value_or(engine::Color::White());
    // Levels are 1 or more; anything lower wraps into the cycle the same way. (level - 1) mod 11,
    // written so that no level, however far out, overflows.
    const int index = (level % 11 + 10) % 11;
    // Ours: Colour Cubes in the palette of the player's colour vision, when it has one.
    if (mode == GameType::Cube && index < CubeLook::kPaletteSize) {
        const ColourVision vision = CubeLook::StoredVision();
        if (vision != ColourVision::Normal) {
            if (!visionPalettes) visionPalettes = CubeLook::LoadPalettes();
            if (auto it = visionPalettes->find(vision); it != visionPalettes->end())
                return it->second[static_cast<std::size_t>(index)];
        }
    }
    return (*colorList)[static_cast<std::size_t>(index)];
}

void BattleManager::RedressCubes() {
    ++cubeLookVersion;
    for (Cube* c : CubeManager::Instance().Snapshot()) {
        // The joker and shuffle balls wear their own look.
        if (c->isSmokeBall || c->isShuffleBall) continue;
        c->SetTexture(c->levelNum);
        c->SetColour(c->levelNum);
    }
}

void BattleManager::CutAllMesh(const std::string& name) {
    for (Cube* c : CubeManager::Instance().Snapshot())
        c->SetMest(name);
}

void BattleManager::CutBg(const std::string& name) {
    if (SceneObjItem* map = map1.Get()) map->CutBg(name);
}

// ---- The strip of scene segments ------------------------------------------------------------

engine::GameObject* BattleManager::CreationScene() {
    return ObjectPool::Instance().Spawn("Changjing");
}

void BattleManager::NextScene(int /*level*/) {
    sceneCount += 1;
    map2 = map1;
    engine::GameObject* go = CreationScene();
    map1 = go ? go->GetComponent<SceneObjItem>() : nullptr;
    SceneObjItem* map = map1.Get();
    if (!map) return;
    map->GetTransform().SetPosition(
        {0.0f, -kSegmentPitch * static_cast<float>(sceneCount - 1), 0.0f});
    if (sceneCount != 1) map->OpenUpAisle();
    indicate = map->indicate;
    UpdateMap();
}

void BattleManager::UpdateMap() {
    SceneObjItem* map = map1.Get();
    if (!map) return;
    GameData& data = GameData::Instance();
    std::string skin;
    if (const SkinInfo* info = StaticData::Instance().GetSkinInfo(data.PlayerInfo().SelectSkinID))
        skin = info->TexturesName.value_or("");
    map->Init(data.ModelInfo().Level + 7, skin);
}

void BattleManager::MoveScene() {
    if (engine::Camera* cam = engine::Camera::Main()) {
        const engine::Vector3 below =
            cam->GetTransform().Position() + engine::Vector3(0.0f, -kSegmentPitch, 0.0f);
        if (!ReducedMotion::IsOn()) {
            MoveCamera(below);
        } else if (ScreenFade* fade = ScreenFade::Current()) {
            // The same time as the pan, so the bodies fall through the open barrier alike.
            engine::Ref<BattleManager> self(this);
            fade->Through(kCameraMoveSeconds, [self, below] {
                if (BattleManager* b = self.Get()) b->MoveCamera(below, true);
            });
        } else {
            MoveCamera(below, true);
        }
    }
    Invoke("StartLevel", kCameraMoveSeconds);
}

void BattleManager::StartLevel() {
    CleanLeakBall();
    if (SceneObjItem* map = map1.Get()) map->CloseUpAisle();
    if (SceneObjItem* old = map2.Get()) ObjectPool::Instance().Unspawn(old->GetGameObject());
    map2 = nullptr;
    isPause = false;
    SaveCubeInfo();
    nextLevel = TakeNextLevel();
    CreateCube(nextLevel, true);
}

void BattleManager::CleanLeakBall() {
    SceneObjItem* map = map1.Get();
    if (!map || !map->origin) return;
    const float top = map->origin->Position().y;
    for (Cube* c : CubeManager::Instance().Snapshot()) {
        if (c->GetTransform().Position().y > top) c->Recycle();
    }
}

void BattleManager::ClearMap() {
    if (SceneObjItem* m = map1.Get()) ObjectPool::Instance().Unspawn(m->GetGameObject());
    if (SceneObjItem* m = map2.Get()) ObjectPool::Instance().Unspawn(m->GetGameObject());
    map1 = nullptr;
    map2 = nullptr;
}

void BattleManager::Unlock(Cube& unlocking) {
    if (isPause) return;
    SceneObjItem* map = map1.Get();
    if (!map) return;
    map->Next();
    isPause = true;
    StopCreateBall();
    engine::Ref<Cube> target(unlocking);
    engine::Ref<BattleManager> self(this);
    TimerSystem::Instance().AddTimeTask(
        [self, target] {
            BattleManager* b = self.Get();
            Cube* c = target.Get();
            if (!b || !c) return;
            if (SceneObjItem* current = b->map1.Get(); current && current->plank)
                current->plank->Unlock(*c);
        },
        1.5f, 1, false, PETimeUnit::Second);
}

void BattleManager::ShakeUp() {
    const float force = IsCubeMode(gameType) ? 500.0f : 100.0f;
    for (Cube* c : CubeManager::Instance().Snapshot()) {
        if (engine::Rigidbody* b = c->rbody.Get()) b->AddForce({0.0f, force, 0.0f});
    }
}

}  // namespace game
