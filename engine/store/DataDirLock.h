// One writer per save folder. Two copies of the game on one folder would each keep their own
// copy of the values in memory and write over the other's changes (coins earned in one lost
// when the other completes a level), so the copy that opens the store holds an advisory lock
// on the folder for as long as the store is open; a second copy finds it taken and knows to
// run read-only. Stores of one process on one folder share the lock (a store reopened while
// the old one still exists is the same copy of the game). Where the system has no file locks
// (the browser build) every acquire succeeds: there is only ever one copy there.
#pragma once

#include <memory>
#include <string>

namespace eng {

class DataDirLock {
  public:
    enum class State { Held, HeldElsewhere, Unavailable };

    // Tries once, without waiting. Unavailable (with why) when the folder cannot be opened
    // or locked for another reason; the caller then goes on without the lock.
    static DataDirLock acquire(const std::string& dir, std::string& why);

    State state() const { return state_; }

    struct Holder;

  private:
    std::shared_ptr<Holder> holder_;
    State state_ = State::Unavailable;
};

} // namespace eng
