#include "app/layout/ToastLayout.h"

#include "app/layout/UiFactory.h"
#include "engine/ui/Canvas.h"
#include "game/data/StaticData.h"
#include "game/ui/Toast.h"

namespace app::layout {

game::Toast& MakeToast() {
    auto& canvasGo = Node("NoticeCanvas", nullptr, Place::Fill());
    // Above the panels, which sit on the main canvas (order 0).
    canvasGo.AddComponent<engine::ui::Canvas>().SetSortingOrder(100);

    // Between the HUD's bars and the top of the board: clear of the body waiting to drop, the
    // next-body preview and the pile. In a wide window it lies over the HUD for a moment.
    auto& box = Node("Toast", &canvasGo.GetTransform(),
                     Place::At({0.5f, 0.79f}, {0.0f, 0.0f}, {960.0f, 160.0f}));
    auto& group = box.AddComponent<engine::ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);  // taps go on to the game below
    group.SetInteractable(false);
    Picture(box, "overlay", Hex("#ffffffee"));
    auto& text = Label("Text", &box.GetTransform(), Place::Fill(20.0f), "", 38, Hex("#fff7e6"));

    auto& toast = box.AddComponent<game::Toast>();
    toast.text = &text;
    toast.group = &group;
    toast.source = [] { return game::StaticData::Instance().TakePlayerNotices(); };
    return toast;
}

}  // namespace app::layout
