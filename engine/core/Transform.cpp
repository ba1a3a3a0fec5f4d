/*
 * Derives world values by walking parent_ from a transform up to its root, and turns world values
 * back into local ones before storing them. Moving a parent therefore moves everything below it
 * without a write to any child. The world setters end in the setLocal ones, whose touch() bumps
 * the version that makes localMatrix() rebuild its cached matrix, and the tree version kept on the
 * root.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(detail::quatFromEulerDegrees(degrees));
}

static glm::vec3 eulerDegreesFromQuat(const glm::quat& q) {
    // Inverse of Y * X * Z: pitch about X from the rotated forward axis, then yaw and roll.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.8 degrees of straight up or down, yaw and roll turn about the same axis and
    // can't be told apart. The other branch gives the whole turn to yaw: (90, 30, 10) reads back
    // as (90, 20, 0).
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    // Negative angles wrap up, so -30 reads as 330; compare angles with that in mind.
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0.0f) d[i] += 360.0f;
    return d;
}

glm::vec3 Transform::localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
glm::vec3 Transform::eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(detail::quatFromEulerDegrees(degrees));
}

glm::mat4 Transform::localMatrix() const {
    // The flag is needed beside the version: both versions start at 0 and would match before any
    // matrix was built.
    if (localMatrixKnown_ && localMatrixVersion_ == version_)
        return localMatrix_;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    localMatrix_ = glm::scale(m, localScale_);
    localMatrixVersion_ = version_;
    localMatrixKnown_ = true;
    return localMatrix_;
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = localMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

glm::vec3 Transform::position() const {
    // The local position is already in the parent's space, so this transform's own rotation and
    // scale play no part.
    return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// Multiplies axis by axis and ignores rotation, so it is exact only while the axes line up. Under
// a parent scaled (2, 1, 1), a child rolled 90 degrees still reports 2 on X, though its X axis
// lies along the parent's unscaled Y.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    setLocalPosition(glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(world, 1.0f)));
}

void Transform::setRotation(const glm::quat& world) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    setLocalRotation(localRotation_ * detail::quatFromEulerDegrees(localEulerDegrees));
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.999f ? glm::vec3(0, 0, 1) : worldUp;
    // quatLookAt looks down -Z; our forward is +Z.
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // World values must be read while the old parent chain is still in place.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bumpTree(); // the tree it leaves; touch() below tells the one it joins
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Dividing by the size and multiplying by the sign keeps mirrored parents right: world
        // scale 6 under -2 gives 6 / 2 * -1 = -3. A parent axis of 0 gives 0, not infinity.
        setLocalScale(worldScale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps));
    }
    // Without keepWorld no setter has run, so this is what tells the joined tree of the change.
    touch();
    gameObject().engine().objectReparented(gameObject());
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::find(const std::string& relativePath) const {
    const Transform* t = this;
    std::size_t start = 0;
    while (t && start <= relativePath.size()) {
        std::size_t slash = relativePath.find('/', start);
        std::string part = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // Among children of the same name the first in insertion order wins, with no backtracking
        // if the rest of the path fails under it.
        for (Transform* c : t->children_)
            if (c->gameObject().name() == part) { next = c; break; }
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

} // namespace eng
