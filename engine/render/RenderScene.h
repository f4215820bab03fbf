// The components that take part in drawing, listed as they are enabled and disabled, so neither
// the renderer nor Camera::Main() walks the whole scene each frame. Each component adds itself
// in OnEnable and leaves in OnDisable and in its destructor (a world torn down at exit destroys
// components without disabling them first).
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class SpriteRenderer;

// Items in the order they were enabled.
template <class T>
class ActiveList {
public:
    void Add(T* item) {
        if (std::find(m_items.begin(), m_items.end(), item) == m_items.end())
            m_items.push_back(item);
    }
    void Remove(T* item) { std::erase(m_items, item); }
    const std::vector<T*>& Items() const { return m_items; }

private:
    std::vector<T*> m_items;
};

class RenderScene {
public:
    static ActiveList<Camera>& Cameras();
    static ActiveList<Light>& Lights();
    static ActiveList<MeshRenderer>& MeshRenderers();
    static ActiveList<SpriteRenderer>& SpriteRenderers();
};

}  // namespace engine
