/*
 * Stores a pose relative to the parent and works out world values on demand by walking up the
 * parent links, with nothing cached here. World setters convert their input into the parent's
 * space and store local values. Changes end in Touch, which moves the version that outside caches
 * compare. Reparenting also reports to the World, so that tree versions and component activity
 * follow the new place.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::Touch() {
    // The version moves before the hook runs, so OnChanged already sees the new number.
    ++m_version;
    if (m_notifies) OnChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    m_localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length, so repeated small rotations do not build up rounding drift.
    m_localRotation = glm::normalize(q);
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    m_localScale = s;
    Touch();
}

Matrix4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved. With scale 2, a quarter turn about z and
    // position (5,0,0), the point (1,0,0) becomes (2,0,0), (0,2,0) and at last (5,2,0).
    Matrix4 m = glm::translate(Matrix4(1.0f), m_localPosition);
    m = m * glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

Matrix4 Transform::LocalToWorld() const {
    return m_parent ? m_parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Matrix4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (m_parent) {
        m_localPosition = m_parent->InverseTransformPoint(p);
        q = glm::inverse(m_parent->Rotation()) * q;
    } else {
        m_localPosition = p;
    }
    m_localRotation = glm::normalize(q);
    Touch();
}

std::uint64_t Transform::ChainVersion() const {
    std::uint64_t sum = 0;
    for (const Transform* t = this; t; t = t->m_parent)
        sum += t->m_version;
    return sum;
}

Vector3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotations in between, so it is only approximate when a
    // child is turned under a non-uniformly scaled parent.
    return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return Vector3(LocalToWorld() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return Vector3(WorldToLocal() * Vector4(p, 1.0f));
}

Vector3 Transform::TransformDirection(Vector3 d) const {
    // Applies rotation only, so the length of the vector is kept.
    return Rotation() * d;
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    const Quaternion delta = QuaternionFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(m_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::World) {
        SetPosition(Position() + delta);
    } else {
        SetPosition(Position() + TransformDirection(delta));
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // Refuses a cycle, on which the walks up to the root would never end.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // World values and activity must be read before the links change, as they depend on the old
    // parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = GetGameObject().ActiveInHierarchy();
    // The tree it leaves changes too (the one it joins hears of it below).
    GetGameObject().GetWorld().BumpStructureVersion(GetGameObject());
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (m_parent) m_parent->m_children.push_back(this);
    if (worldPositionStays) {
        m_localPosition = m_parent ? m_parent->InverseTransformPoint(worldPos) : worldPos;
        m_localRotation =
            glm::normalize(m_parent ? glm::inverse(m_parent->Rotation()) * worldRot : worldRot);
        // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. An
        // axis where the parent's scale is 0 gets 0 instead of a division by zero.
        const Vector3 ps = m_parent ? m_parent->LossyScale() : Vector3(1.0f);
        m_localScale =
            Vector3(ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                    ps.z != 0 ? worldScale.z / ps.z : 0.0f);
    }
    Touch();
    GetGameObject().GetWorld().OnActiveChanged(GetGameObject(), wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& c = m_parent->m_children;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& c = m_parent->m_children;
    std::erase(c, this);
    // Clamped after the removal, so the index is the final place: in A, B, C, moving A to 1 gives
    // B, A, C.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    m_parent->Touch();
    GetGameObject().GetWorld().BumpStructureVersion(GetGameObject());
}

void Transform::SetAsLastSibling() {
    // The count is one past the last place once this child is taken out; the clamp brings it back.
    if (m_parent) SetSiblingIndex(m_parent->ChildCount());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : m_children)
        if (c->GetGameObject().name == childName) return c;
    return nullptr;
}

}  // namespace engine
