// Position, rotation and scale of a GameObject, relative to its parent.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return EulerFromQuaternion(m_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(QuaternionFromEuler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    // Both at once: one change where the two calls would make two.
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 EulerAngles() const { return EulerFromQuaternion(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(QuaternionFromEuler(degrees)); }
    Vector3 LossyScale() const;

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;

    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Translate(Vector3 delta, Space space = Space::World);

    Transform* Parent() const { return m_parent; }
    // Moves this transform under `parent` (null: to the root). With worldPositionStays the
    // world pose is kept, else the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_children; }
    Transform& Root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // The first direct child of that name, or null.
    Transform* Find(std::string_view childName) const;

    // Bumped whenever this transform's own values are set; lets the physics world notice
    // bodies moved by code.
    std::uint64_t Version() const { return m_version; }
    // The sum of the versions from this transform up to the root: it grows whenever this one or
    // one above it is set (versions only grow), so caches of world values can tell they are stale.
    std::uint64_t ChainVersion() const;

protected:
    // Hook for derived transforms (layout rectangles) that cache world values; called only for
    // those that ask, so that the many plain transforms the physics world writes every step
    // are spared the call.
    virtual void OnChanged() {}
    void NotifyChanges() { m_notifies = true; }

private:
    void Touch();

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::uint64_t m_version = 0;
    bool m_notifies = false;
    // Kept on roots: the world's structure version at the last change anywhere in this tree.
    std::uint64_t m_treeVersion = 0;

    friend class World;
};

}  // namespace engine
