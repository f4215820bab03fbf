// The root of a UI tree drawn over the screen. Its rectangle covers the screen; layout inside it
// is in reference units: the canvas scales a 1080 x 1920 reference resolution to the screen,
// matching its width, its height or a blend (like the usual canvas scaler), so on the default
// 540 x 960 window one unit is half a pixel. World coordinates of the UI are screen pixels,
// bottom-left origin, y up. Canvases draw in ascending sortingOrder (ties: the one enabled first
// draws first), so the higher order is on top and takes pointer hits first.
//
// A canvas belongs on a root object with a RectTransform; a Canvas nested under another canvas
// is just part of the outer canvas's tree.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

struct EventCamera;
class Graphic;

class Canvas : public UIBehaviour {
public:
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);

    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 scales by the width, 1 by the height, between them a logarithmic blend.
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);
    // Screen pixels per reference unit for the current screen.
    float ScaleFactor() const;

    // Overlay canvases have no camera: hit tests use the screen point as the world point.
    const EventCamera* GetEventCamera() const { return nullptr; }

    // Sizes the root rectangle to the current screen; cheap when nothing changed. The event
    // system and the draw-list builder call it before they look at the tree.
    void UpdateScreenRect();

    // Root canvases that are active and enabled, in draw order (bottom first).
    static std::vector<Canvas*> ActiveCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The last walk of this canvas, reused while the tree above its graphics is unchanged.
    struct WalkCache {
        struct Entry {
            Ref<Graphic> ref;
            // The same graphic, for as long as the tree's version is the one walked: nothing in
            // the tree can be destroyed without moving it.
            Graphic* graphic = nullptr;
            WalkState state;
        };
        std::uint64_t version = 0;
        std::vector<Entry> entries;
    };
    WalkCache& CachedWalk(bool skipInvisible) { return m_walks[skipInvisible ? 1 : 0]; }

private:
    bool IsRootCanvas() const;
    WalkCache m_walks[2];

    int m_sortingOrder = 0;
    Vector2 m_referenceResolution{1080.0f, 1920.0f};
    float m_match = 0.0f;
    Vector2 m_appliedScreen{-1.0f};
    float m_appliedScale = -1.0f;
};

}  // namespace engine::ui
