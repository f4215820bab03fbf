/*
 * Holds the lists of enabled components as statics inside functions, so each list is built on its
 * first use, however early in the program a component asks for it.
 */
#include "engine/render/RenderScene.h"

namespace engine {

ActiveList<Camera>& RenderScene::Cameras() {
    static ActiveList<Camera> list;
    return list;
}

ActiveList<Light>& RenderScene::Lights() {
    static ActiveList<Light> list;
    return list;
}

ActiveList<MeshRenderer>& RenderScene::MeshRenderers() {
    static ActiveList<MeshRenderer> list;
    return list;
}

ActiveList<SpriteRenderer>& RenderScene::SpriteRenderers() {
    static ActiveList<SpriteRenderer> list;
    return list;
}

}  // namespace engine
