/*
 * Builds the game's objects in code and registers each builder as a named prefab recipe.
 * RegisterPrefabs stores the recipes; the meshes, textures and sprites are looked up when a recipe
 * runs, so RegisterLayersAndMeshes must have provided the primitive meshes before a segment is
 * instantiated. Small helpers create a child, give it a mesh, sprite or collider, and the larger
 * builders combine them. Segment is the largest: it lays out backdrop, walls, beam and spawn point
 * from the Board constants, calls Barrier for the floor and lock, and stores references to the
 * parts in its SceneObjItem.
 */
#include "app/layout/Prefabs.h"

#include <algorithm>

#include "app/layout/BackdropWing.h"
#include "app/layout/DialLayout.h"
#include "app/layout/MergeBurst.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Cube.h"
#include "game/battle/Planks.h"
#include "game/battle/PlanksItem.h"
#include "game/battle/SceneObjItem.h"
#include "game/classic/ClassicCube.h"
#include "game/foundation/DestroyMe.h"

namespace app::layout {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::World;

// Layer numbers used by the bodies; RegisterLayersAndMeshes gives 8 and 9 their names, so the two
// places must agree on these constants.
constexpr int kBallLayer = 8;
constexpr float kBackdropWidth = 15.0f;
constexpr float kBackdropHeight = 30.0f;
constexpr int kCubeLayer = 9;

const engine::Mesh* MeshAt(const char* path) {
    return engine::Resources::Load<engine::Mesh>(path);
}

// Adds the "Prefabs/" prefix, so "Ball" is loaded elsewhere as "Prefabs/Ball", while the prefab
// itself keeps the short name.
void Provide(const char* name, engine::Prefab::Recipe recipe) {
    engine::Resources::Provide(std::string("Prefabs/") + name,
                               std::make_unique<engine::Prefab>(name, std::move(recipe)));
}

// Position and scale are both local to `parent`, so a scaled parent also stretches what is placed
// under it. That is why the parts with children of their own, such as the hinges, keep a scale of
// 1 and the stretched boxes are leaves.
GameObject& Child(World& w, const char* name, Transform& parent, Vector3 at,
                  Vector3 scale = Vector3(1.0f)) {
    auto& go = w.CreateGameObject(name, &parent);
    go.GetTransform().SetLocalPosition(at);
    go.GetTransform().SetLocalScale(scale);
    return go;
}

engine::Material Lit(Color color, const engine::Texture* texture = nullptr) {
    engine::Material m;
    m.color = color;
    m.mainTexture = texture;
    return m;
}

// The number decal (texture set per level) over the tinted body.
std::vector<engine::Material> BodyMaterials() {
    // The order matters: the first material is the transparent decal and the second the opaque
    // body, as in SpecialBall. Swapping them would put the number's material where the body's
    // colour is expected.
    engine::Material decal;
    decal.shading = engine::Material::Shading::Transparent;
    return {decal, Lit(Color::White())};
}

engine::MeshRenderer& Show(GameObject& go, const engine::Mesh* mesh,
                           std::vector<engine::Material> materials) {
    // The filter is added here, so callers that need to fetch it with GetComponent must call Show
    // first.
    go.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.SetMaterials(std::move(materials));
    return r;
}

// A sprite drawn `size` units large (the object's scale makes up for the picture's own size).
engine::SpriteRenderer& SpriteOn(GameObject& go, const char* path, Color tint, int order,
                                 engine::Vector2 size) {
    auto& s = go.AddComponent<engine::SpriteRenderer>();
    s.sprite = engine::Resources::Load<engine::Sprite>(path);
    s.color = tint;
    s.sortingOrder = order;
    // A missing sprite counts as 1 × 1 units, and a side of zero length keeps scale 1, so there is
    // no division by zero. A sprite 0.7 units wide asked to be 1.4 wide gets scale 2. This
    // replaces whatever local scale the object had before.
    const engine::Vector2 own = s.sprite ? s.sprite->Size() : engine::Vector2(1.0f);
    go.GetTransform().SetLocalScale(
        {own.x > 0 ? size.x / own.x : 1.0f, own.y > 0 ? size.y / own.y : 1.0f, 1.0f});
    return s;
}

// A free body of the board: a rigid body that moves in the board's plane and turns about z, so
// piles read clearly from the front and settle calmly.
void MakeBody(GameObject& go, bool ball) {
    // Frees movement in x and y and rotation about z; the other three axes are frozen below. The
    // layer follows the shape here, which SpecialBall then overrides.
    go.tag = "Cube";
    go.SetLayer(ball ? kBallLayer : kCubeLayer);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(Board::kBodyMass);
    body.SetDrag(0.05f);
    body.SetAngularDrag(0.2f);
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ |
                        engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationY);
    // A radius of 0.5 and a box side of 1 give both shapes the same width of one unit.
    if (ball) {
        go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    } else {
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f));
    }
}

GameObject& NumberedBody(World& w, Transform* parent, const char* name, bool ball) {
    auto& go = w.CreateGameObject(name, parent);
    MakeBody(go, ball);
    Show(go, MeshAt(ball ? "Cube/Ball/ball_classic" : "Cube/cube"), BodyMaterials());
    auto& cube = go.AddComponent<game::Cube>();
    // Show has already added the mesh filter; linking it before that call would leave this
    // reference null.
    cube.mesh = go.GetComponent<engine::MeshFilter>();
    return go;
}

GameObject& SpecialBall(World& w, Transform* parent, const char* name, bool ball, bool joker) {
    auto& go = w.CreateGameObject(name, parent);
    MakeBody(go, true);
    // Special bodies are round in both modes, so MakeBody is always asked for a sphere. Its layer
    // is then replaced by the one of the mode, so the body for the cube mode sits on the cube
    // layer despite its shape.
    go.SetLayer(ball ? kBallLayer : kCubeLayer);
    engine::Material decal;
    decal.shading = engine::Material::Shading::Transparent;
    decal.mainTexture = engine::Resources::Load<engine::Texture>(joker ? "Textures/ShuffleBallIcon"
                                                                       : "Textures/JokerBallIcon");
    const Color body = joker ? Color{0.95f, 0.45f, 0.95f, 1.0f} : Color{0.35f, 0.37f, 0.42f, 1.0f};
    Show(go, MeshAt("Cube/Ball/ball_classic"), {decal, Lit(body)});
    auto& cube = go.AddComponent<game::Cube>();
    cube.mesh = go.GetComponent<engine::MeshFilter>();
    return go;
}

GameObject& Explode(World& w, Transform* parent) {
    auto& go = w.CreateGameObject("Explode", parent);
    // The 0.5 s lifetime outlasts MergeBurst's default duration of 0.45 s, so the fade can finish
    // before the object goes. Lengthen both together.
    go.AddComponent<game::DestroyMe>().time = 0.5f;
    go.AddComponent<MergeBurst>();
    // Flash must be created before Ring, because MergeBurst tells them apart by child index, 0 and
    // 1.
    auto& flash = Child(w, "Flash", go.GetTransform(), {0, 0, -0.6f});
    SpriteOn(flash, "Textures/UI/spark", Color::White(), 20, {1.2f, 1.2f});
    auto& ring = Child(w, "Ring", go.GetTransform(), {0, 0, -0.55f});
    SpriteOn(ring, "Textures/UI/spark", Color::White(), 21, {1.0f, 1.0f});
    return go;
}

// A solid part of the board's frame (a wall, the top beam, the barrier) spanning `min` to
// `max` in its parent's frame.
GameObject& Slab(World& w, const char* name, Transform& parent, Vector3 min, Vector3 max) {
    // A unit box centred between the corners and scaled by their difference. Corners at x = -4.5
    // and -2.5 give centre -3.5 and width 2. `min` must be the smaller corner on each axis, or the
    // scale turns negative.
    auto& go = Child(w, name, parent, (min + max) * 0.5f, max - min);
    go.tag = "Changjing";
    go.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f));
    return go;
}

// A wall's collider: from its inner face at `side` × kInnerHalfWidth outwards, from under the
// barrier to over the top beam, so a body pressed into the corner meets solid wall on both
// sides of it.
GameObject& WallSlab(World& w, const char* name, Transform& parent, float side) {
    // For the left side, inner is -2.5 and outer -4.5, so the smaller x changes place with the
    // side; min and max below sort them for Slab. Vertically the wall runs from -2.9 - 2 = -4.9 to
    // 9.4 + 2 = 11.4.
    const float inner = side * Board::kInnerHalfWidth;
    const float outer = side * (Board::kInnerHalfWidth + Board::kColliderDepth);
    const float d = Board::kColliderDepth;
    return Slab(w, name, parent, {std::min(inner, outer), Board::FloorY() - d, -d},
                {std::max(inner, outer), Board::kTop + d, d});
}

// The beam over the board and the barrier under it reach under the walls at both ends.
constexpr float kSlabHalfWidth = Board::kInnerHalfWidth + Board::kColliderDepth;

// Two steps, one per "GoOn": the lock ring shakes and grows; then the planks swing down.
engine::AnimatorController BarrierAnimation() {
    using engine::AnimatedProperty;
    // Track names are the names of children under "Planks", so renaming one there breaks its
    // animation. The first scale key equals the ring's built scale, so the clip starts without a
    // jump.
    engine::AnimationClip unlock{"Unlock",
                                 {{"LockRing",
                                   AnimatedProperty::LocalScale,
                                   {{0.0f, Vector3(1.251022f)},
                                    {0.2f, Vector3(1.55f)},
                                    {0.4f, Vector3(1.2f)},
                                    {0.6f, Vector3(1.7f)}}},
                                  {"LockRing",
                                   AnimatedProperty::LocalEulerAngles,
                                   {{0.0f, Vector3(0.0f)}, {0.6f, Vector3(0, 0, 180)}}}},
                                 false};
    // The ring starts at 1.7, where Unlock left it, and shrinks to nothing. The left plank extends
    // to the right of its hinge and the right one to the left, so opposite angles of -80 and 80
    // swing both downwards.
    engine::AnimationClip open{"Open",
                               {{"LeftPlank",
                                 AnimatedProperty::LocalEulerAngles,
                                 {{0.0f, Vector3(0.0f)}, {0.45f, Vector3(0, 0, -80)}}},
                                {"RightPlank",
                                 AnimatedProperty::LocalEulerAngles,
                                 {{0.0f, Vector3(0.0f)}, {0.45f, Vector3(0, 0, 80)}}},
                                {"LockRing",
                                 AnimatedProperty::LocalScale,
                                 {{0.0f, Vector3(1.7f)}, {0.3f, Vector3(0.0f)}}}},
                               false};
    return engine::AnimatorController::Sequence("GoOn", {unlock, open});
}

// Builds the floor of a segment, with its lock and displays. Besides returning the object it fills
// `item.ball` and `item.cube`; the caller stores the Planks component itself.
GameObject& Barrier(World& w, Transform& segment, game::SceneObjItem& item) {
    using game::Planks;
    auto& go = Child(w, "Planks", segment, {0, Board::kBarrierY, 0});
    auto& planks = go.AddComponent<Planks>();
    const float half = Board::kInnerHalfWidth;
    auto& left = Child(w, "LeftPlank", go.GetTransform(), {-half, 0, 0});
    auto& right = Child(w, "RightPlank", go.GetTransform(), {half, 0, 0});
    for (auto* hinge : {&left, &right}) {
        // The hinges stand at the inner wall faces, x = -2.5 and 2.5. Each plank is 2.5 long and
        // shifted by 1.25 towards the middle, so the closed pair meets at x = 0 and rotating a
        // hinge turns its plank about the wall end.
        const float dir = hinge == &left ? 1.0f : -1.0f;
        auto& plank = Child(w, "Plank", hinge->GetTransform(), {dir * half * 0.5f, 0, 0},
                            {half, 0.36f, 1.2f});
        plank.tag = "Changjing";
        plank.AddComponent<game::PlanksItem>();
        // The plank mesh has two parts, its faces and the board between them: both are wood
        // here (the skin on its faces is the shop's preview alone).
        const engine::Material wood = Lit(Color{0.78f, 0.56f, 0.33f, 1.0f});
        // Falls back to the primitive box when the plank mesh is not available, so the barrier is
        // still visible.
        Show(plank, MeshAt("Cube/plank") ? MeshAt("Cube/plank") : MeshAt("Primitives/Box"),
             {wood, wood});
    }
    // The collider stays put while the planks swing: it is switched off instead. One box under
    // both planks: two meeting in the middle would have a seam a pressed body could slip along.
    const float top = Board::kPlankThickness * 0.5f;
    // The box's top is 0.2 above the barrier's origin, at -3.1 + 0.2 = -2.9 in the segment, which
    // equals Board::FloorY(). It reaches 2 units down from there and under both walls.
    const float d = Board::kColliderDepth;
    auto& floor = Slab(w, "Collider", go.GetTransform(), {-kSlabHalfWidth, top - d, -d},
                       {kSlabHalfWidth, top, d});
    planks.box = floor.GetComponent<engine::BoxCollider>();

    // Board::LockY() is in the segment's frame and these children belong to the barrier, so the
    // barrier's height is taken off: -4.23 + 3.1 = -1.13.
    const float lockY = Board::LockY() - Board::kBarrierY;
    auto& ring = Child(w, "LockRing", go.GetTransform(), {0, lockY, -0.7f}, Vector3(1.251022f));
    // The sprite sits on its own child because SpriteOn sets the scale of its object, and the
    // animation sets the scale of the ring. On one object they would overwrite each other.
    auto& ringPicture = Child(w, "Picture", ring.GetTransform(), {0, 0, 0});
    SpriteOn(ringPicture, "Textures/UI/icon_lock", Color::White(), 5, {1.4f, 1.4f});
    planks.lockRing = &ring.GetTransform();

    // Ball and cube displays share one place in front of the ring, as they are alternatives. They
    // carry a Cube component for their look but no rigid body or collider, so they take no part in
    // the physics.
    auto& ballDisplay = Child(w, "DisplayBall", go.GetTransform(), {0, lockY, -0.9f});
    Show(ballDisplay, MeshAt("Cube/Ball/ball_classic"), BodyMaterials());
    planks.ball = &ballDisplay.AddComponent<game::Cube>();
    planks.ball->mesh = ballDisplay.GetComponent<engine::MeshFilter>();
    auto& cubeDisplay = Child(w, "DisplayCube", go.GetTransform(), {0, lockY, -0.9f});
    Show(cubeDisplay, MeshAt("Cube/cube"), BodyMaterials());
    planks.cube = &cubeDisplay.AddComponent<game::Cube>();
    planks.cube->mesh = cubeDisplay.GetComponent<engine::MeshFilter>();
    item.ball = &ballDisplay;
    item.cube = &cubeDisplay;

    // Added after the children that its clips name.
    go.AddComponent<engine::Animator>().SetController(BarrierAnimation());
    return go;
}

// Builds one complete segment with its root at y = 0; all heights below are in that frame. The
// SceneObjItem is added first so that each part can be stored in it as it is made.
GameObject& Segment(World& w, Transform* parent) {
    auto& go = w.CreateGameObject("Changjing", parent);
    auto& item = go.AddComponent<game::SceneObjItem>();
    Transform& t = go.GetTransform();
    const float h = Board::kTop - Board::kBottom;
    const float midY = (Board::kTop + Board::kBottom) * 0.5f;
    // Centre of the visible wall: 2.5 + 0.3 = 2.8, so its inner face lies at 2.5, the same as the
    // collider's.
    const float wallX = Board::kInnerHalfWidth + Board::kWallThickness * 0.5f;
    const Color wood{0.93f, 0.88f, 0.80f, 1.0f};

    // The picture is made taller than a segment and with soft ends, and repeated mirrored at the
    // sides, so any window shape is covered and two segments meet in a fade, not a hard edge.
    auto& bg = Child(w, "Background", t, {0, midY, 2.5f});
    item.sprite = &SpriteOn(bg, "Textures/skin/skin_meadow", Color::White(), -100,
                            {kBackdropWidth, kBackdropHeight});
    // Wings stand at x = -30, -15, 15 and 30, beside the main picture at 0, covering 75 units in
    // all. Odd ones are mirrored, so neighbouring edges match at each join.
    for (int side = -2; side <= 2; ++side) {
        if (side == 0) continue;
        auto& wing =
            Child(w, "BackgroundWing", t, {static_cast<float>(side) * kBackdropWidth, midY, 2.5f});
        auto& r = SpriteOn(wing, "Textures/skin/skin_meadow", Color::White(), -100,
                           {kBackdropWidth, kBackdropHeight});
        r.flipX = (side % 2) != 0;
        // The wing is given the main backdrop's renderer as its source, so `item.sprite` must be
        // set before this loop.
        wing.AddComponent<BackdropWing>().source = item.sprite;
    }
    for (const float side : {-1.0f, 1.0f}) {
        // These boxes are only drawn. The solid parts are the separate, deeper wall slabs below,
        // so changing the visible thickness does not change where bodies stop.
        auto& wall = Child(w, side < 0 ? "LeftWall" : "RightWall", t, {side * wallX, midY, 0},
                           {Board::kWallThickness, h, Board::kWallDepth});
        Show(wall, MeshAt("Primitives/Box"), {Lit(wood)});
    }
    WallSlab(w, "LeftWallCollider", t, -1.0f);
    WallSlab(w, "RightWallCollider", t, 1.0f);

    const float d = Board::kColliderDepth;
    // The beam's underside is at kTop, and it runs over both wall slabs to x = ±4.5, leaving no
    // gap in the corners.
    auto& upWall = Slab(w, "UpWall", t, {-kSlabHalfWidth, Board::kTop, -d},
                        {kSlabHalfWidth, Board::kTop + d, d});
    item.upWall = &upWall.GetTransform();
    auto& upWallSprite =
        Child(w, "UpWallSprite", t, {0, Board::kTop + 0.2f, 0.45f},
              {2 * Board::kInnerHalfWidth + 2 * Board::kWallThickness, 0.4f,
               0.3f});  // thin: seen from below, a deep beam darkens the screen top
    Show(upWallSprite, MeshAt("Primitives/Box"), {Lit(wood)});
    item.upWallSprite = &upWallSprite.GetTransform();
    auto& upAisle = Child(w, "UpAisle", t, {0, Board::kTop, 0});
    // Starts hidden at the height of the beam's underside; the item keeps its transform.
    upAisle.SetActive(false);
    item.upAisle = &upAisle.GetTransform();

    auto& origin = Child(w, "Origin", t, {0, Board::kSpawnY, 0});
    item.origin = &origin.GetTransform();
    // Centred between spawn point and barrier at (6.6 - 3.1) / 2 = 1.75 and 9.7 long, so it spans
    // exactly that distance. It starts hidden.
    auto& indicator =
        Child(w, "Indicate", t, {0, (Board::kSpawnY + Board::kBarrierY) * 0.5f, 0.8f});
    SpriteOn(indicator, "Textures/UI/indicator", Color{1, 1, 1, 0.7f}, -50,
             {0.3f, Board::kSpawnY - Board::kBarrierY});
    indicator.SetActive(false);
    item.indicate = &indicator.GetTransform();

    // Barrier needs `item` already in place, as it writes the display objects into it.
    item.plank = Barrier(w, t, item).GetComponent<game::Planks>();
    return go;
}

// A tile with the same cube mesh and two materials as a numbered cube, but with no rigid body or
// collider, so physics does not move it.
GameObject& ClassicTile(World& w, Transform* parent) {
    auto& go = w.CreateGameObject("ClassicCube", parent);
    go.GetTransform().SetLocalScale(Vector3(0.95f));
    Show(go, MeshAt("Cube/cube"), BodyMaterials());
    go.AddComponent<game::ClassicCube>();
    return go;
}

}  // namespace

// Run this before any template is instantiated: walls, beam and the plank fallback load
// "Primitives/Box" by name.
void RegisterLayersAndMeshes() {
    engine::LayerMask::Define(kBallLayer, "Ball");
    engine::LayerMask::Define(kCubeLayer, "Cube");
    engine::Resources::Provide("Primitives/Box",
                               std::make_unique<engine::Mesh>(engine::Primitives::Cube()));
    engine::Resources::Provide("Primitives/Quad",
                               std::make_unique<engine::Mesh>(engine::Primitives::Quad()));
}

// Each recipe receives the world and a parent and returns the new root. The joker and shuffle
// templates share SpecialBall: the first flag picks the layer, the second the look.
void RegisterPrefabs() {
    Provide("Ball",
            [](World& w, Transform* p) -> GameObject& { return NumberedBody(w, p, "Ball", true); });
    Provide("Cube", [](World& w, Transform* p) -> GameObject& {
        return NumberedBody(w, p, "Cube", false);
    });
    Provide("Ball_Joker", [](World& w, Transform* p) -> GameObject& {
        return SpecialBall(w, p, "Ball_Joker", true, true);
    });
    Provide("Cube_Joker", [](World& w, Transform* p) -> GameObject& {
        return SpecialBall(w, p, "Cube_Joker", false, true);
    });
    Provide("Ball_Shuffle", [](World& w, Transform* p) -> GameObject& {
        return SpecialBall(w, p, "Ball_Shuffle", true, false);
    });
    Provide("Cube_Shuffle", [](World& w, Transform* p) -> GameObject& {
        return SpecialBall(w, p, "Cube_Shuffle", false, false);
    });
    Provide("Explode", [](World& w, Transform* p) -> GameObject& { return Explode(w, p); });
    Provide("Changjing", [](World& w, Transform* p) -> GameObject& { return Segment(w, p); });
    Provide("ClassicCube", [](World& w, Transform* p) -> GameObject& { return ClassicTile(w, p); });
    // The dial's template is registered by its own layout code, so this one call makes the whole
    // set available.
    RegisterDialItem();
}

}  // namespace app::layout
