// The controller of a game in the board modes (Ball, Cube, CubeSZ), and the switch into the
// classic mode: starting and restoring a game, the player's aim and drop, the next body, the
// failure and pass tests, level changes down the strip of scene segments, and the sounds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/battle/BoardRestore.h"
#include "game/battle/CubeLook.h"
#include "game/battle/GameType.h"
#include "game/battle/SoundType.h"
#include "game/foundation/MonoSingleton.h"

namespace game {

class Cube;
class SceneObjItem;

class BattleManager : public MonoSingleton<BattleManager> {
public:
    // Segment k of a game lies at y = -kSegmentPitch * (k - 1).
    static constexpr float kSegmentPitch = 12.8f;
    static constexpr float kAimRange = 2.0f;
    // The drag is measured against the default window at 60 frames a second: there, a pointer
    // travel of one pixel moves the held body by speed / 60.
    static constexpr float kAimReferenceWidth = 540.0f;
    static constexpr float kAimReferenceHeight = 960.0f;
    static constexpr float kAimReferenceFrame = 1.0f / 60.0f;
    // Ours: the held body's speed while a key (or the stick, fully pushed) slides it, in world
    // units a second: the whole width of the board in about 1.3 s.
    static constexpr float kKeyAimSpeed = 3.0f;
    // The middle of a segment lies about this far below its spawn point.
    static constexpr float kBoardMiddleBelowSpawn = 5.0f;
    // Ours: the stored setting "AimFollowsPointer", 1 when the held body stays under the pointer
    // while it is dragged; 0 or absent (the default) for the drag by the pointer's travel.
    static constexpr const char* kAimFollowsKey = "AimFollowsPointer";

    std::string ballLayer = "Ball";
    int numMin = 1;
    int numMax = 3;
    float speed = 0.5f;
    engine::Ref<engine::Transform> indicate;
    const engine::Texture* cubeTexture = nullptr;
    std::optional<std::array<engine::Color, 11>> colorList;
    std::vector<const engine::Texture*> textureList;
    // Ours: the Colour Cubes palettes of each colour vision and the symbol textures, read on
    // first use (see CubeLook); and a count that goes up whenever the cubes' look changes, so
    // that what copies the look (the HUD's NEXT cube) dresses again.
    std::optional<CubeLook::Palettes> visionPalettes;
    std::vector<const engine::Texture*> symbolTextures;
    int cubeLookVersion = 0;
    float oldMousePosX = 0.0f;
    bool isControl = false;
    engine::Ref<Cube> cube;
    float vibrateTime = 0.0f;
    bool isPause = false;
    bool isMusic = true;
    bool isLayDown = true;
    bool isClickUI = false;
    bool isUse = false;
    int nextLevel = 0;
    int sceneCount = 0;
    engine::CoroutineHandle createBallRoutine;
    engine::Ref<engine::AudioSource> audio;
    std::vector<const engine::AudioClip*> clip;
    engine::Ref<SceneObjItem> map1;
    engine::Ref<SceneObjItem> map2;
    GameType gameType = GameType::Ball;
    engine::Ref<engine::GameObject> classicBg;
    // The room inside a segment that restored bodies must fit in (scene data).
    BoardLimits board;
    // Merges made since the process started (reported by --summary).
    int mergeCount = 0;
    // Ours: the level of the body that comes after the held one, drawn one step ahead so the
    // HUD can show exactly what comes; valid while hasUpcomingLevel.
    int upcomingLevel = 0;
    bool hasUpcomingLevel = false;
    // Ours: the player's moves on the board since the process started (each frame of a drag
    // that moves the held body, each slide of it at the keys, each drop); the first-play hint
    // goes at the first.
    int playerMoves = 0;

    // Game control.
    void StartGame();
    void BaceHome();
    void Again();
    void CleanGlobule();
    void PauseGame() { isPause = true; }
    void ContinueGame();
    void CleanAllBall();

    // Board and bodies.
    void CreateCube(int level, bool isAnim = true);
    void SaveCubeInfo();
    // Saves the board where the board is in play, so that the saved board follows it between
    // releases too: after each merge and when the player leaves the mode (home, quit, the
    // window closed). Coming back then never brings back bodies that already merged.
    void KeepBoardSaved();
    void ReadCubeInfo();
    void NextLevel();
    void IsMaxLevel(int level);
    void PlaySoundEffect(SoundType type);
    void LoadSoundEffect();
    void PauseMusic();
    void ResumeMusic();

    // Aiming and the next body.
    engine::Coroutine CreateBall(float time);
    void CreateBall();
    int GetLevel() const;
    // The queued level for the next body; draws the one after it (and shows it in the HUD).
    int TakeNextLevel();
    // Draws the queued level again: the mode's level changed, or the board restarted or thinned.
    void RedrawNextLevel();
    float GetSize(int levelNum) const;
    // How far the held body moves for one pixel of pointer travel in this window: the same
    // share of the board whatever the window's size and whatever the frame rate.
    float AimUnitsPerPixel() const;
    static bool AimFollowsPointer();
    void MoveCamera(engine::Vector3 position, bool isImmediately = false);
    void Vibrate();
    // Replaces the held body by a joker ball (smoke ball) or a shuffle ball (heavy ball).
    void CutBall(bool isSmokeBall);

    // Failure and pass.
    void FailureDetection();
    // The verdict of the scan's rays (free or not, left to right): somewhere a stretch of
    // 2 * halfWidth rays is free. Rays past either end count as free.
    static bool HasRoom(std::span<const bool> free, int halfWidth);
    void TestFailure();
    void TestPass();
    void PassBarrier();

    // Number and skin visuals.
    // Ours: the mesh a 2048 and its 1024-fold multiples wear, in every mode.
    static constexpr const char* kBigNumberMesh = "Cube/cube_yj2048";
    // Ours: reads the meshes a game shows only far into play, as the mode starts. Read on first
    // use instead, the 2048 mesh (a large model and its detail levels) would stall the frame of
    // the first 2048 and step the memory up in the middle of a session.
    void PreloadMeshes();
    const engine::Texture* GetTexture(int level);
    engine::Color GetColor(int level);
    // Ours: the colour of a level as mode `mode` shows it, whichever mode is being played.
    engine::Color GetColor(int level, GameType mode);
    // Ours: after a change of the colour vision or the symbols setting, every body on the board
    // takes its new colour and face at once.
    void RedressCubes();
    void CutAllMesh(const std::string& name);
    void CutBg(const std::string& name);

    // The strip of scene segments.
    engine::GameObject* CreationScene();
    void NextScene(int level);
    void UpdateMap();
    void MoveScene();
    void StartLevel();
    void CleanLeakBall();
    void ClearMap();
    void Unlock(Cube& unlocking);
    void ShakeUp();

    void Update() override;
    void OnApplicationQuit() override;

protected:
    void OnAwake() override;

private:
    void InputStep();
    // The keys' and controllers' share of the input step; true when it launched the body.
    bool KeyStep(Cube& held);
    bool BoardCovered(const Cube& held) const;
    void AimBy(Cube& held, float dx);
    // Puts the held body under the pointer's x, at the body's depth (within the aim's range).
    void FollowPointer(Cube& held, float pointerX);
    void Launch(Cube& held);
    // A release the held body refused (it touches a body of another number): shows why.
    void RefuseRelease(const Cube& held);
    // The bodies of another number that the held body touches.
    std::vector<Cube*> BodiesInTheWay(const Cube& held) const;
    // True when this frame's pointer input belongs to the UI and not to the board.
    bool PointerOnUI();
    void StopCreateBall();
    int Shrink() const;
    // One ray of the lay-down scan from `start` (the new body's top): room for a body of `size`.
    bool RayIsFree(engine::Vector3 start, float size) const;
    // Whether the held body, of this size, could be let go somewhere along the aim at the
    // spawn point's height; and at this place, with `slack` to spare sideways.
    bool CanLetGoSomewhere(engine::Vector3 spawn, float size) const;
    bool LetGoIsFree(engine::Vector3 at, float size, float slack) const;
    // The scan's rule below the start: a free drop of the body's size, or a body of its number.
    bool DropIsFree(engine::Vector3 start, float size) const;
    // The bodies of the pile (the held body is none of them) that hold `point`.
    std::vector<const Cube*> PileBodiesAt(engine::Vector3 point) const;
    std::uint32_t BodyMask() const;
    engine::Vector3 HomePosition() const;
};

}  // namespace game
