/*
 * Counts objects against the limit and polls the stop callback now and then; takeTree walks a tree
 * with a stack of its own and leaves the subtraction to take.
 */
#include "engine/scene/ObjectBudget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace eng {

bool ObjectBudget::take(std::size_t n) {
    // Asking costs a little: once every few thousand objects is soon enough.
    sinceAsked_ += n;
    if (stop_ && (stopped_ || sinceAsked_ >= 4096)) {
        sinceAsked_ = 0;
        stopped_ = stopped_ || stop_();
    }
    // Compared before subtracting, because left_ is unsigned and would wrap around.
    if (stopped_ || n > left_)
        return false;
    left_ -= n;
    return true;
}

std::string ObjectBudget::refusal() const {
    if (stopped_)
        return "the load was stopped";
    return "more than " + std::to_string(limit_) + " objects in one load";
}

bool ObjectBudget::takeTree(const GameObject& root) {
    std::size_t count = 0;
    std::vector<const Transform*> open{&root.transform()};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        // With 5 left, the sixth object ends the walk and take(6) refuses.
        if (++count > left_)
            return take(count); // fails, and asks whether to stop
        for (const Transform* child : t->children())
            open.push_back(child);
    }
    return take(count);
}

} // namespace eng
