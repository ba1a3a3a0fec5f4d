/*
 * Writes the test networks' notes when a log is set, and turns the fill option into failure text,
 * empty meaning success.
 */
#include "adsdk/TestAdContext.h"

#include "engine/core/Log.h"

namespace adsdk {

void TestAdContext::note(const std::string& text) const {
    if (log)
        log->info("test ads: " + text);
}

std::string TestAdContext::loadFailure() const {
    switch (options.fill) {
    case Fill::Ready:
        return "";
    case Fill::Empty:
        return "No fill";
    case Fill::Failing:
        return "Network error";
    }
    return "";
}

} // namespace adsdk
