/*
 * Builds the prop-pack panel as a tree of UI nodes and wires the widgets into its components.
 * MakeProps creates the root and its box, then calls Cell once per pack. Cell puts a PropsItem on
 * the button's own object and stores references to the labels and pictures it makes. Texts for
 * names, counts, prices and the notice start empty.
 */
#include "app/layout/PropsLayout.h"

#include "app/layout/UiFactory.h"
#include "engine/core/Translation.h"
#include "game/ui/PropsItem.h"

namespace app::layout {
namespace {

constexpr int kCells = 4;

game::PropsItem& Cell(engine::Transform* parent, int k, engine::Ref<engine::ui::Button>& button) {
    // Even k goes left and k below 2 goes on top, so k = 2 lands at (-225, -230). Centres 450
    // apart across and 420 down leave gaps of 30 and 20 between cells of 420 by 400.
    const float x = (k % 2 == 0) ? -225.0f : 225.0f;
    const float y = (k < 2) ? 190.0f : -230.0f;
    auto& b =
        MakeButton("buyBtn" + std::to_string(k), parent, Place::Centre({x, y}, {420, 400}), "cell");
    button = &b;
    engine::Transform* c = &b.GetTransform();
    auto& item = b.GetGameObject().AddComponent<game::PropsItem>();
    item.name = &Label("name", c, Place::Centre({0, 150}, {400, 70}), "", 46, Ink());
    item.smokeBallImage = &Picture("smokeBallImage", c, Place::Centre({-90, 20}, {150, 150}),
                                   "Textures/ShuffleBallIcon");
    item.heavyBallImage = &Picture("heavyBallImage", c, Place::Centre({90, 20}, {150, 150}),
                                   "Textures/JokerBallIcon");
    // Centred between the two ball pictures and overlapping both: it spans x from -85 to 85, while
    // the left one reaches -15.
    item.single =
        &Picture("single", c, Place::Centre({0, 20}, {170, 170}), "Textures/ShuffleBallIcon");
    item.smokeBallCountText =
        &Label("smokeBallCountText", c, Place::Centre({-90, -75}, {150, 56}), "", 44, Ink());
    item.heavyBallCountText =
        &Label("heavyBallCountText", c, Place::Centre({90, -75}, {150, 56}), "", 44, Ink());
    item.singleText = &Label("singleText", c, Place::Centre({0, -75}, {200, 56}), "", 44, Ink());
    auto& tag = Panel("PriceTag", c, Place::Centre({0, -145}, {220, 70}), "btn_grey");
    item.price = &Label("price", &tag.GetTransform(), Place::Fill(), "", 44, Cream());
    return item;
}

}  // namespace

game::PropsPanel& MakeProps(engine::Transform* canvas) {
    auto& root = PanelNode("PropsPanel", canvas, false);
    auto& panel = root.AddComponent<game::PropsPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {1000, 1240}), "panel");
    engine::Transform* b = &box.GetTransform();
    Label("Title", b, Place::Centre({0, 540}, {700, 100}), N_("Prop Packs"), 72, Ink());
    // Must come before the loop: Cell assigns through a reference to an existing element, and
    // indexing an empty list would be out of bounds. The same k then finds a cell's button and its
    // item.
    panel.buyBtn.resize(kCells);
    for (int k = 0; k < kCells; ++k)
        panel.itemList.emplace_back(&Cell(b, k, panel.buyBtn[static_cast<std::size_t>(k)]));
    auto& frame = Panel("selection", b, Place::Fill(-14), "frame_select");
    panel.selection = &frame.GetGameObject();
    panel.notice = &Label("notice", b, Place::Centre({0, -490}, {900, 70}), "", 38, Muted());
    panel.closeBtn = &MakeButton("closeBtn", b, Place::Centre({430, 540}, {110, 110}), "btn_red",
                                 "", 0, "icon_close");
    return panel;
}

}  // namespace app::layout
