// Transform: position, rotation and scale of a GameObject, local to its parent, with the
// world values derived on demand. Parenting keeps the children list in insertion order, which
// is the order scene files and paths use.
#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace eng {

class Transform final : public Component {
public:
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; touch(); }
    void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); touch(); }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; touch(); }
    // Euler angles in degrees, applied in the order Z, X, Y (yaw last), as scene files write them.
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const glm::vec3& localEulerDegrees);
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    // With keepWorld the object stays where it is in the world; otherwise its local values
    // are kept and it moves with the new parent.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    Transform* find(const std::string& relativePath) const;
    Transform* root();

    // Bumped on every change of this transform's own local values (not of its parents).
    unsigned long long version() const { return version_; }
    // On a root: bumped whenever any transform of its tree changes its local values, is given
    // another parent (in this tree or out of it, or into it from another) or is cut off by
    // destruction. While it stays the same, every transform that was below it still is, with
    // the same chain of parents and the same versions. A new object made under a parent
    // changes no chain that was there before and does not count.
    unsigned long long treeVersion() const { return treeVersion_; }

private:
    friend class Engine;
    friend class GameObject;
    void touch() {
        ++version_;
        bumpTree();
    }
    // For a copy whose local values were written straight into the fields.
    void forgetLocalMatrix() { localMatrixKnown_ = false; }
    void bumpTree() {
        Transform* r = this;
        while (r->parent_) r = r->parent_;
        ++r->treeVersion_;
    }
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long version_ = 0;
    unsigned long long treeVersion_ = 0;
    // localMatrix() as it was at localMatrixVersion_: every world value walks the chain of
    // parents through it, and most of a scene never changes its local values.
    mutable glm::mat4 localMatrix_{1.0f};
    mutable unsigned long long localMatrixVersion_ = 0;
    mutable bool localMatrixKnown_ = false;
};

} // namespace eng
