#include "app/layout/ShopLayout.h"

#include <array>
#include <memory>
#include <string>

#include "app/layout/FitToParent.h"
#include "app/layout/UiFactory.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Translation.h"
#include "engine/json/Reader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/data/StaticData.h"

namespace app::layout {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

const Color kInk = Hex("#3b3355");

constexpr Vector2 kFrameSize{1000.0f, 1720.0f};
constexpr Vector2 kPageSize{820.0f, 600.0f};
constexpr Vector2 kCellSize{250.0f, 270.0f};
constexpr int kColumns = 3;
// How far the title ribbon reaches above the frame.
constexpr float kRibbonOut = 96.0f;

// ---- The stage ------------------------------------------------------------------------------

void OnStage(GameObject& go) {
    go.SetLayer(ShopStage::kLayer);
    for (Transform* child : go.GetTransform().Children())
        OnStage(child->GetGameObject());
}

GameObject& StageChild(const char* name, Transform& stage, Vector3 at) {
    auto& go = engine::CreateGameObject(name, &stage);
    go.GetTransform().SetLocalPosition(at);
    go.SetLayer(ShopStage::kLayer);
    return go;
}

// An invisible wall, so the bodies stay on the plank whatever way they roll.
void Stop(Transform& stage, Vector3 at, Vector3 size) {
    StageChild("Stop", stage, at).AddComponent<engine::BoxCollider>().SetSize(size);
}

engine::RenderTexture* StagePicture() {
    using engine::RenderTexture;
    if (auto* made = engine::Resources::Load<RenderTexture>(ShopStage::kPicture)) return made;
    engine::Resources::Provide(
        ShopStage::kPicture, std::make_unique<RenderTexture>("ShopStage", ShopStage::kPictureWidth,
                                                             ShopStage::kPictureHeight));
    return engine::Resources::Load<RenderTexture>(ShopStage::kPicture);
}

game::Cube* PreviewBody(Transform& stage, Vector3 at) {
    const engine::Prefab* ball = engine::Resources::LoadPrefab("Prefabs/Ball");
    if (!ball) return nullptr;
    GameObject& go = ball->Instantiate(&stage);
    go.name = "PreviewBody";
    go.GetTransform().SetLocalPosition(at);
    OnStage(go);
    return go.GetComponent<game::Cube>();
}

// The stage: a plank with the skin, two bodies above it and a camera drawing it into the
// shop's picture. It starts switched off; the shop wakes it while it is shown.
GameObject& MakeStage(game::ShopPanel& shop) {
    auto& root = engine::CreateGameObject("ShopScene");
    root.SetLayer(ShopStage::kLayer);
    root.GetTransform().SetPosition({ShopStage::kX, 0.0f, 0.0f});
    Transform& stage = root.GetTransform();

    auto& eye = StageChild("StageCamera", stage, {0.0f, 1.05f, -4.6f});
    eye.GetTransform().SetEulerAngles({8.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 30.0f;
    camera.cullingMask = 1 << ShopStage::kLayer;
    camera.backgroundColor = Hex("#cfeeff");
    camera.targetTexture = StagePicture();

    // The plank: 3.6 wide, 0.72 thick (the skin shows on its face), its top at y = 0.
    auto& plank = StageChild("Plank", stage, {0.0f, -0.36f, 0.0f});
    plank.GetTransform().SetLocalScale({3.6f, 4.0f, 4.0f});
    plank.AddComponent<engine::BoxCollider>().SetSize({1.0f, 0.18f, 0.5f});
    auto& board = StageChild("Board", plank.GetTransform(), {0.0f, 0.0f, 0.0f});
    board.AddComponent<engine::MeshFilter>().mesh =
        engine::Resources::Load<engine::Mesh>("Cube/plank");
    engine::Material skin;
    skin.color = Color::White();
    engine::Material wood;
    wood.color = Color{0.93f, 0.78f, 0.58f, 1.0f};
    board.AddComponent<engine::MeshRenderer>().SetMaterials({skin, wood});
    shop.plank = &plank;
    Stop(stage, {-1.95f, 0.6f, 0.0f}, {0.3f, 1.6f, 1.0f});
    Stop(stage, {1.95f, 0.6f, 0.0f}, {0.3f, 1.6f, 1.0f});

    shop.cube1 = PreviewBody(stage, {-0.55f, 2.3f, 0.0f});
    shop.cube2 = PreviewBody(stage, {0.45f, 3.4f, 0.0f});
    root.SetActive(false);
    return root;
}

// ---- The panel ------------------------------------------------------------------------------

game::ShopItem& Cell(Transform* page, Vector2 at) {
    auto& go = Node("ShopItem", page, Place::Centre(at, kCellSize));
    auto& card = Picture(go, "shop_cell", Color::White(), true);
    auto& button = go.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&card);
    auto& item = go.AddComponent<game::ShopItem>();
    Transform* t = &go.GetTransform();
    item.btn = &button;
    item.icon = &Picture("icon", t, Place::Centre({0, 4}, {200, 200}), "");
    item.icon->GetGameObject().SetActive(false);
    item.lockImage = &Picture("lockImage", t, Place::Fill(), "Textures/UI/shop_lock");
    item.pitchOn =
        &Picture("pitchOn", t, Place::Centre({0, 0}, {282, 298}), "Textures/UI/shop_select");
    item.pitchOn->GetGameObject().SetActive(false);
    return item;
}

// One page of cells, three to a row, as many as the table has records.
Transform& Page(const char* name, Transform* content, float left, std::size_t cells) {
    auto& page = Node(name, content, Place{{0, 0.5f}, {0, 0.5f}, {left, 0}, kPageSize, {0, 0.5f}});
    Transform* t = &page.GetTransform();
    for (std::size_t i = 0; i < cells; ++i) {
        const auto column = static_cast<float>(i % kColumns);
        const auto row = static_cast<float>(i / kColumns);
        Cell(t, {(column - 1.0f) * (kCellSize.x + 22.0f), 145.0f - row * (kCellSize.y + 20.0f)});
    }
    return *t;
}

engine::ui::Toggle& PageDot(const char* name, Transform* parent, float x,
                            engine::ui::ToggleGroup& group) {
    auto& go = Node(name, parent, Place::Centre({x, 0}, {72, 72}));
    auto& dot = Picture(go, "page_dot", Color::White(), true);
    auto& toggle = go.AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&dot);
    auto& on = Picture("On", &go.GetTransform(), Place::Fill(), "Textures/UI/page_dot_on");
    toggle.SetCheckGraphic(&on);
    toggle.SetGroup(&group);
    return toggle;
}

// The two pages side by side in a clipped, swipeable view, the arrows beside it and the dots
// under it. Pressing an arrow or a dot switches a dot on; the dots move the view.
// The number of records of a table, read before the game loads its tables (the layout holds
// one cell per record).
template <class Info>
std::size_t RecordCount(const char* table) {
    const auto text = engine::Resources::LoadText(game::StaticData::Instance().ConfigPath + table);
    std::vector<Info> records;
    // A broken table is the game's to report when it loads it; here it simply has no cells.
    if (!text || !engine::json::ReadArray(*text, records)) return 0;
    return records.size();
}

void MakePages(game::ShopPanel& shop, Transform* frame) {
    auto& view = Node("Pages", frame, Place::Centre({0, -190}, kPageSize));
    // Clear but hit: a swipe may start between the cells.
    Picture(view, "", Color{1, 1, 1, 0}, true);
    view.AddComponent<engine::ui::RectMask2D>();
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    auto& pages = view.AddComponent<game::ShopScrollRect>();
    auto& content =
        Node("Content", &view.GetTransform(),
             Place{{0, 0.5f}, {0, 0.5f}, {0, 0}, {kPageSize.x * 2, kPageSize.y}, {0, 0.5f}});
    scroll.SetContent(&RectOf(content));
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    // The view glides to a page by itself; a flick must not carry it on.
    scroll.SetInertia(false);
    shop.parent =
        &Page("parent", &content.GetTransform(), 0.0f, RecordCount<game::BallInfo>("BallInfo"));
    shop.parent2 = &Page("parent2", &content.GetTransform(), kPageSize.x,
                         RecordCount<game::SkinInfo>("SkinInfo"));
    shop.scrollRect = &pages;

    shop.leftBtn = &MakeButton("leftBtn", frame, Place::Centre({-458, -190}, {86, 150}), "btn_blue",
                               "", 0, "icon_left");
    shop.rightBtn = &MakeButton("rightBtn", frame, Place::Centre({458, -190}, {86, 150}),
                                "btn_blue", "", 0, "icon_right");

    auto& dots = Node("PageDots", frame, Place::Centre({0, -532}, {200, 80}));
    auto& group = dots.AddComponent<engine::ui::ToggleGroup>();
    std::array<engine::ui::Toggle*, 2> toggles{
        &PageDot("BallsDot", &dots.GetTransform(), -44, group),
        &PageDot("SkinsDot", &dots.GetTransform(), 44, group)};
    toggles[0]->SetIsOnWithoutNotify(true);
    engine::Ref<game::ShopScrollRect> target(&pages);
    toggles[0]->onValueChanged.AddListener([target](bool on) {
        if (game::ShopScrollRect* p = target.Get()) p->MoveToPage1(on);
    });
    toggles[1]->onValueChanged.AddListener([target](bool on) {
        if (game::ShopScrollRect* p = target.Get()) p->MoveToPage2(on);
    });
    pages.toggleArray = {toggles[0], toggles[1]};
}

// A button with a small picture at the left and a number beside it.
engine::ui::Button& PriceButton(const char* name, Transform* frame, float x, const char* sprite,
                                const std::string& icon, engine::Ref<engine::ui::Text>& label) {
    auto& button = MakeButton(name, frame, Place::Centre({x, -700}, {300, 140}), sprite);
    Transform* b = &button.GetTransform();
    Picture("Icon", b, Place::Centre({-82, 6}, {96, 96}), icon);
    label = &Label("Amount", b, Place::Centre({38, 6}, {170, 100}), "", 60, Color::White());
    return button;
}

void MakeFrame(game::ShopPanel& shop, Transform* root) {
    auto& frameGo = Node("Frame", root, Place::Centre({0, -10}, kFrameSize));
    // The title ribbon stands out above the frame: room for it on both sides of the centre.
    frameGo.AddComponent<FitToParent>().designSize = kFrameSize + Vector2(0.0f, 2 * kRibbonOut);
    Transform* frame = &frameGo.GetTransform();
    Panel("Back", frame, Place::Fill(), "panel", Color::White(), true);

    Picture("Ribbon", frame, Place::Centre({0, 842}, {680, 212}), "Textures/UI/shop_ribbon");
    shop.title = &Label("title", frame, Place::Centre({0, 852}, {420, 100}), N_("Balls"), 72,
                        Color::White());
    shop.closeBtn = &MakeButton("closeBtn", frame, Place::Centre({428, 786}, {124, 124}), "btn_red",
                                "", 0, "icon_close");

    auto& purse =
        Panel("Purse", frame, Place::Centre({0, 680}, {340, 100}), "panel", Hex("#fff4d6"));
    Picture("Coin", &purse.GetTransform(), Place::At({0, 0.5f}, {58, 0}, {80, 80}),
            "Textures/coin");
    shop.goldText = &Label("goldText", &purse.GetTransform(),
                           Place{{0, 0}, {1, 1}, {36, 0}, {-110, 0}, {0.5f, 0.5f}}, "0", 56, kInk);

    // The preview: the stage's picture, then its frame over the picture's edge. Every control
    // is drawn after it.
    auto& picture = Node("StageView", frame, Place::Centre({0, 370}, {880, 480}));
    auto& raw = picture.AddComponent<engine::ui::RawImage>();
    raw.SetTexture(StagePicture());
    raw.SetRaycastTarget(false);
    Panel("StageFrame", frame, Place::Centre({0, 370}, {904, 504}), "stage_frame");

    MakePages(shop, frame);

    shop.buy = &PriceButton("buy", frame, -158, "btn_green", "Textures/coin", shop.useGoldText);
    // Under the buy button, and moving with it.
    shop.buyNote = &Label("buyNote", &shop.buy->GetTransform(), Place::Centre({0, -108}, {460, 60}),
                          "", 40, Hex("#c8372d"));
    shop.addGold = &PriceButton("addGold", frame, 158, "btn_orange", "Textures/UI/coin_stack",
                                shop.addGoldText);
    // Here the gold comes at once, with no advert to watch: the tag says so.
    Picture("Free", &shop.addGold->GetTransform(), Place::At({1, 1}, {-24, -4}, {128, 80}),
            "Textures/UI/mark_free");
}

}  // namespace

void RegisterShopLayer() {
    engine::LayerMask::Define(ShopStage::kLayer, ShopStage::kLayerName);
}

game::ShopPanel& MakeShop(Transform* canvas) {
    auto& root = PanelNode("ShopPanel", canvas, false);
    auto& shop = root.AddComponent<game::ShopPanel>();
    Panel("Shade", &root.GetTransform(), Place::Fill(), "overlay", Color{1, 1, 1, 1}, true);
    MakeFrame(shop, &root.GetTransform());
    shop.shopScene = &MakeStage(shop);
    return shop;
}

}  // namespace app::layout
