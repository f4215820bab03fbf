// The classic 4 × 4 board: swipes, the move algorithm, new tiles, the dead-end and victory
// tests, restart and continue, and the saved board.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "game/classic/DirType.h"
#include "game/foundation/MonoSingleton.h"

namespace game {

class ClassicCube;

class ClassicBattleManager : public MonoSingleton<ClassicBattleManager> {
public:
    int width = 4;
    int higth = 4;
    float dis = 20.0f;
    int minNum = 1;
    int maxNum = 3;
    // The board's rows, top row first; each row object and its descendants are its cells.
    std::vector<engine::Ref<engine::Transform>> squareList;
    std::array<std::array<engine::Vector3, 4>, 4> posList{};
    engine::Vector2 oldMousePos{0.0f};
    bool isClick = false;
    bool isMove = false;
    bool isPause = false;
    bool isWin = false;
    // Ours: the player's swipes and arrow presses since the process started; the first-play hint
    // goes at the first.
    int playerMoves = 0;

    void Start() override;
    void Update() override;

    void StartGame();
    void InputUpdate();
    void Merge(DirType dirType);
    void Merge(int x, int y, int offset, int lenght, bool isX);
    void CreateCube(int x, int y, int level);
    engine::Coroutine CreateCube();
    bool JudgeFailure();
    void Victory();
    void Again();
    void CleanGlobule();
    void SaveCubeInfo();
    void CleanAllCube();
    int GetLevel() const;
    engine::Vector3 GetPos(int x, int y) const;
    std::pair<int, int> GetPos() const;
    bool IsScope(int x, int y) const;
    void PauseGame() { isPause = true; }
    void ContinueGame() { isPause = false; }

    // Builds the cell positions from squareList (also done when the component starts).
    void BuildPositions();

private:
    // The direction of a drag, or nothing while it is within the threshold.
    std::optional<DirType> SwipeDirection(engine::Vector2 delta) const;
    void KeySwipes();
    bool BoardCovered() const;
    bool MoveInProgress() const;
    static std::optional<DirType> PressedDirection();
    void KeepKeyForNextMove();

    engine::CoroutineHandle m_moveRoutine;
    // A direction pressed during a move, played when the move is done.
    std::optional<DirType> m_keptKey;
};

}  // namespace game
