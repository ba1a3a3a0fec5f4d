// TestAdContext: what the four test networks share: the clock that makes ads ready "a little
// later", the one ad screen, the answers they were told to give, and a log for what they do.
#pragma once

#include "adsdk/TestAdScreen.h"
#include "adsdk/TestNetworkOptions.h"
#include "adsdk/TestScheduler.h"

#include <string>

namespace eng {
class Log;
}

namespace adsdk {

struct TestAdContext {
    TestNetworkOptions options;
    TestScheduler scheduler;
    TestAdScreen screen;
    eng::Log* log = nullptr; // may be null

    void note(const std::string& text) const;
    double now() const { return scheduler.now(); }
    // The failure text of a load under the current fill ("" when the load succeeds).
    std::string loadFailure() const;
};

} // namespace adsdk
