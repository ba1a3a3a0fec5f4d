// TestNetworkOptions: how the test ad networks answer, so that every branch of the game's ad
// handling can be driven from a test or from the command line (--ads, --video-result).
#pragma once

#include <string>
#include <string_view>

namespace adsdk {

// ready: every load succeeds; empty: loads find no ad; failing: loads fail with an error.
enum class Fill { Ready, Empty, Failing };
// How a rewarded video that is left to play out ends (closing it early is always a skip).
enum class VideoOutcome { Finished, Skipped, Failed };

struct TestNetworkOptions {
    Fill fill = Fill::Ready;
    VideoOutcome videoResult = VideoOutcome::Finished;
    // How long after a load request an ad becomes ready (or the load fails).
    double readyDelaySeconds = 0.5;
    // How long a shown ad stays up before it ends on its own: headless, and in a window
    // (where the player can also close it, a video with a countdown).
    double showSeconds = 1.0;
    double windowShowSeconds = 5.0;
};

// "ready", "empty", "failing"; false for anything else.
bool parseFill(std::string_view text, Fill& out);
// "finished", "skipped", "failed"; false for anything else.
bool parseVideoOutcome(std::string_view text, VideoOutcome& out);
const char* fillName(Fill fill);
const char* videoOutcomeName(VideoOutcome outcome);

} // namespace adsdk
