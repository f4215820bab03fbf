/*
 * Builds a small scene at x = -200 and returns the texture its camera renders into. MakeNextStage
 * creates the root first, since the camera and both bodies are its children, then hands the camera
 * and bodies to the HUD through its `next...` fields. Layer 11 ties the parts together: the
 * camera's mask keeps that layer alone, and OnStage moves a body's whole tree onto it. The two
 * body templates must be provided before the call, or the HUD's body fields are set to null.
 */
#include "app/layout/NextStage.h"

#include <memory>

#include "app/layout/UiFactory.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/battle/Cube.h"

namespace app::layout {
namespace {

using engine::GameObject;
using engine::Transform;

void OnStage(GameObject& go) {
    go.SetLayer(NextStage::kLayer);
    for (Transform* child : go.GetTransform().Children())
        OnStage(child->GetGameObject());
}

engine::RenderTexture* Picture() {
    using engine::RenderTexture;
    // Looking it up first means a scene built a second time reuses the picture under this name.
    if (auto* made = engine::Resources::Load<RenderTexture>(NextStage::kPicture)) return made;
    engine::Resources::Provide(NextStage::kPicture,
                               std::make_unique<RenderTexture>("NextStage", NextStage::kPictureSide,
                                                               NextStage::kPictureSide));
    return engine::Resources::Load<RenderTexture>(NextStage::kPicture);
}

// A body of the board's template that only shows: it never falls, touches or is touched.
game::Cube* ShowBody(const char* templateName, Transform& stage) {
    const engine::Prefab* recipe = engine::Resources::LoadPrefab(templateName);
    if (!recipe) return nullptr;
    GameObject& go = recipe->Instantiate(&stage);
    go.name = "NextBody";
    go.GetTransform().SetLocalPosition(engine::Vector3(0.0f));
    OnStage(go);
    if (auto* body = go.GetComponent<engine::Rigidbody>()) engine::Destroy(*body);
    for (engine::Collider* c : go.GetComponentsInChildren<engine::Collider>(true))
        engine::Destroy(*c);
    // Both bodies sit at the stage's origin, so they start hidden and only one should be active at
    // a time.
    go.SetActive(false);
    return go.GetComponent<game::Cube>();
}

}  // namespace

const engine::Texture* MakeNextStage(game::GamePanel& hud) {
    auto& root = engine::CreateGameObject("NextStage");
    root.SetLayer(NextStage::kLayer);
    root.GetTransform().SetPosition({NextStage::kX, 0.0f, 0.0f});
    Transform& stage = root.GetTransform();

    // Seen as the board's camera sees its bodies: from the front, a little from above.
    auto& eye = engine::CreateGameObject("NextCamera", &stage);
    eye.SetLayer(NextStage::kLayer);
    // Over 2.7 units the 6 degree tilt drops the line of sight by about 0.28, so it passes almost
    // through the body's centre.
    eye.GetTransform().SetLocalPosition({0.0f, 0.3f, -2.7f});
    eye.GetTransform().SetLocalEulerAngles({6.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 30.0f;
    camera.cullingMask = 1 << NextStage::kLayer;
    camera.backgroundColor = Hex("#f4f7fb");
    camera.targetTexture = Picture();

    hud.nextCamera = &camera;
    hud.nextBall = ShowBody("Prefabs/Ball", stage);
    hud.nextCube = ShowBody("Prefabs/Cube", stage);
    return camera.targetTexture;
}

}  // namespace app::layout
