// How many objects one load may make, scene and templates together. Templates that each use
// the next twice double at every file, so a few dozen tiny files would otherwise grow
// without end; every object a load makes, itself or as part of a template copy, is taken from
// one budget, and the load fails once it is spent. The count stops early, so asking about a
// huge tree costs no more than the budget left. A load can also be told to stop (the
// process is asked to end): the budget then gives nothing more.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace eng {

class GameObject;

class ObjectBudget {
  public:
    // Some fifty times the largest scene of the game (the airport: about four thousand).
    static constexpr std::size_t kPerLoad = 200000;

    explicit ObjectBudget(std::size_t limit = kPerLoad, std::function<bool()> stop = {})
        : limit_(limit), left_(limit), stop_(std::move(stop)) {}

    // Takes N objects; false (taking nothing) when fewer are left.
    bool take(std::size_t n);
    // Takes one for every object of the tree under ROOT, ROOT included.
    bool takeTree(const GameObject& root);
    std::size_t limit() const { return limit_; }
    // True once a take failed because the load was told to stop.
    bool stopped() const { return stopped_; }
    // Why a load was refused once take() said no: stopped, or over the limit.
    std::string refusal() const;

  private:
    std::size_t limit_;
    std::size_t left_;
    std::function<bool()> stop_;
    std::size_t sinceAsked_ = 0;
    bool stopped_ = false;
};

} // namespace eng
