/*
 * Builds the lucky dial's panel and registers the prefab for the items on it. MakeDial lays out
 * the counters, the wheel with its turning pointer and the buttons, and stores them in the
 * DialPanel component. The items are not made here: RegisterDialItem provides a recipe under a
 * resource path, to be built when one is wanted.
 */
#include "app/layout/DialLayout.h"

#include <string>

#include "app/layout/UiFactory.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Translation.h"
#include "game/ui/DialItem.h"

namespace app::layout {
namespace {

// Sets both the wheel's size and the needle's distance from the middle, so the two change
// together.
constexpr float kWheel = 760.0f;

// Gives back two things: the counter's transform as the result, and its number through `text`.
engine::Transform& Counter(const char* name, engine::Transform* box, float x, float width,
                           const char* icon, engine::Ref<engine::ui::Text>& text) {
    auto& counter = Panel(name, box, Place::Centre({x, 420}, {width, 100}), "panel",
                          engine::Color{1, 1, 1, 0.9f});
    Picture("Icon", &counter.GetTransform(), Place::At({0, 0.5f}, {58, 0}, {86, 86}), icon);
    // The text stretches with the counter but is 110 narrower and moved 40 to the right, clear of
    // the icon: 190 wide in a counter of 300, 110 in one of 220.
    text = &Label("Value", &counter.GetTransform(),
                  Place{{0, 0}, {1, 1}, {40, 0}, {-110, 0}, {0.5f, 0.5f}}, "0", 52, Ink());
    // The node gets a name of its own per counter, such as goldText, in place of the shared
    // "Value".
    text->GetGameObject().name = std::string(name) + "Text";
    return counter.GetTransform();
}

}  // namespace

game::DialPanel& MakeDial(engine::Transform* canvas) {
    auto& root = PanelNode("DialPanel", canvas, false);
    auto& panel = root.AddComponent<game::DialPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {1000, 1260}), "panel_dial");
    engine::Transform* b = &box.GetTransform();
    Label("Title", b, Place::Centre({0, 545}, {700, 110}), N_("Lucky Dial"), 76, Cream());

    // The player's gold and props, where the prizes fly to.
    panel.gold = &Counter("gold", b, -290.0f, 300.0f, "Textures/coin", panel.goldText);
    panel.smokeBall =
        &Counter("smokeBall", b, 10.0f, 220.0f, "Textures/ShuffleBallIcon", panel.smokeBallText);
    panel.heavyBall =
        &Counter("heavyBall", b, 270.0f, 220.0f, "Textures/JokerBallIcon", panel.heavyBallText);

    Picture("Wheel", b, Place::Centre({0, 20}, {kWheel, kWheel}), "Textures/UI/dial_wheel");
    // The pointer turns about the wheel's middle; at 180° it points at segment 0 on the left.
    auto& hub = Node("pointer", b, Place::Centre({0, 20}, {10, 10}));
    // The needle sits 340 from the hub (760 / 2 - 40), so turning the hub carries it round the
    // wheel's edge. Its own turn of -90 is local and adds to the hub's.
    auto& needle =
        Picture("Needle", &hub.GetTransform(),
                Place::Centre({kWheel * 0.5f - 40.0f, 0}, {130, 130}), "Textures/UI/dial_pointer");
    needle.GetTransform().SetLocalEulerAngles({0, 0, -90});
    hub.GetTransform().SetEulerAngles({0, 0, 180});
    panel.pointer = &hub.GetTransform();
    // An empty node at the same middle as the hub, but not its child, so it does not turn with the
    // pointer.
    panel.award = &Node("award", b, Place::Centre({0, 20}, {10, 10})).GetTransform();

    panel.turn =
        &MakeButton("turn", b, Place::Centre({0, -480}, {520, 160}), "btn_green", N_("Spin"), 64);
    // A child of the spin button, so it is hidden along with it.
    auto& free = Picture("adIcon", &panel.turn->GetTransform(),
                         Place::At({1, 1}, {-40, -20}, {130, 80}), "Textures/UI/mark_free");
    panel.adIcon = &free.GetGameObject();
    // Takes exactly the place of the spin button, so only one of the two should be active at a
    // time. It starts hidden to let the spin button show first.
    panel.gain = &MakeButton("gain", b, Place::Centre({0, -480}, {520, 160}), "btn_orange",
                             N_("Collect"), 60);
    panel.gain->GetGameObject().SetActive(false);
    panel.exit = &MakeButton("exit", b, Place::Centre({430, 545}, {110, 110}), "btn_red", "", 0,
                             "icon_close");
    return panel;
}

// Must run before anything asks for this resource path. The builder makes a fresh object under the
// given parent each time it is called.
void RegisterDialItem() {
    engine::Resources::Provide(
        "Prefabs/UI/DialItem",
        std::make_unique<engine::Prefab>(
            "DialItem", [](engine::World& /*w*/, engine::Transform* parent) -> engine::GameObject& {
                auto& go = Node("DialItem", parent, Place::Centre({0, 0}, {90, 90}));
                auto& item = go.AddComponent<game::DialItem>();
                auto& icon = go.AddComponent<engine::ui::Image>();
                // The icon takes no pointer hits, so it cannot block a control beneath it.
                icon.SetRaycastTarget(false);
                icon.SetPreserveAspect(true);
                item.icon = &icon;
                return go;
            }));
}

}  // namespace app::layout
