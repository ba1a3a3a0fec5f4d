// AdsInstance: the handle AdsManager::instance is. It names the newest ads manager and keeps
// working after that manager's scene is gone, until a newer manager replaces it; it reads as
// not set before the first manager of its engine and once that engine is gone. Using it while
// it is not set raises MissingReference, like any empty reference.
#pragma once

#include "game/ads/AdsManagerCore.h"

#include <memory>

namespace game {

class AdsInstance {
  public:
    AdsManagerCore* get() const { return core_.lock().get(); }
    AdsManagerCore* operator->() const;
    AdsManagerCore& operator*() const { return *operator->(); }
    explicit operator bool() const { return !core_.expired(); }

    void set(const std::shared_ptr<AdsManagerCore>& core) { core_ = core; }
    void reset() { core_.reset(); }

  private:
    std::weak_ptr<AdsManagerCore> core_;
};

} // namespace game
