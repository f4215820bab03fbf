// The shop played through the engine: the main scene, a ball game started as the home screen
// starts it, and the shop opened with the start overlay's button; every press is a pointer
// down and up on the control's place on the screen.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/layout/ShopLayout.h"
#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/GamePanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace shoptest {

using battletest::FramesFor;
using engine::Vector2;
using engine::Vector3;
using game::Cube;
using game::ShopItem;
using game::ShopPanel;

class ShopTest : public battletest::BattleTest {
protected:
    ShopPanel& Shop() { return *Ui().ShopPanel.Get(); }
    game::PlayerInfo& Player() { return Data().PlayerInfo(); }

    // A ball game behind the start overlay, then the overlay's shop button.
    void OpenShop() {
        StartMode(game::GameType::Ball);
        Click(*Ui().StartPanel->shopBtn);
        ASSERT_TRUE(Shop().IsShown());
    }
    // Owns exactly these styles and skins (the first of each stays selected).
    void Own(std::vector<int> balls, std::vector<int> skins = {301}) {
        Player().BallIDList = std::move(balls);
        Player().SkinIDList = std::move(skins);
    }

    ShopItem& BallCell(int id) { return *Shop().ballDic.at(id).Get(); }
    ShopItem& SkinCell(int id) { return *Shop().skinDic.at(id).Get(); }
    static bool Interactable(const engine::Ref<engine::ui::Button>& b) {
        return b->IsInteractable();
    }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t->GetText(); }
    static bool Unlocked(const ShopItem& cell) {
        return Active(cell.icon) && !Active(cell.lockImage) && cell.btn->Enabled();
    }
    static bool Framed(const ShopItem& cell) { return Active(cell.pitchOn); }

    std::vector<int> OwnedBalls() { return Player().BallIDList.value_or(std::vector<int>{}); }
    static std::vector<int> Added(std::vector<int> now, const std::vector<int>& before) {
        std::erase_if(now, [&](int id) {
            return std::find(before.begin(), before.end(), id) != before.end();
        });
        return now;
    }

    static const engine::Mesh* StyleMesh(int id) {
        const game::BallInfo* info = game::StaticData::Instance().GetBallInfo(id);
        return engine::Resources::Load<engine::Mesh>("Cube/Ball/" + info->MeshName.value_or(""));
    }
    static const engine::Mesh* MeshOf(const Cube& c) { return c.mesh->mesh; }
    const engine::Texture* PlankSkin() {
        return Shop()
            .plank->GetComponentInChildren<engine::MeshRenderer>(true)
            ->GetMaterial(0)
            ->mainTexture;
    }
    static const engine::Texture* Skin(const std::string& name) {
        return engine::Resources::Load<engine::Texture>("Textures/skin/" + name);
    }

    float PagePosition() { return Shop().scrollRect->scrollRect->HorizontalNormalizedPosition(); }
    Vector2 PagesCentre() { return CentreOf(*Shop().scrollRect); }
    // Grabs the page view and moves the pointer far enough to drag it; the pointer stays down.
    void BeginDrag() {
        const Vector2 at = PagesCentre();
        PointerDown(at);
        PointerMove(at + Vector2(-20.0f, 0.0f));
        PointerMove(at + Vector2(-40.0f, 0.0f));
        ASSERT_TRUE(Shop().scrollRect->isDraging);
    }
    void EndDrag() { PointerUp(PagesCentre() + Vector2(-40.0f, 0.0f)); }
};

}  // namespace shoptest
