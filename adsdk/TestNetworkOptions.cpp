/*
 * Translates between the option words and the enum values, in both directions. The parsers match
 * the exact lower-case text and leave out untouched when they return false, so a caller's default
 * survives a bad word. The name functions return the same words that the parsers accept.
 */
#include "adsdk/TestNetworkOptions.h"

namespace adsdk {

bool parseFill(std::string_view text, Fill& out) {
    if (text == "ready")
        out = Fill::Ready;
    else if (text == "empty")
        out = Fill::Empty;
    else if (text == "failing")
        out = Fill::Failing;
    else
        return false;
    return true;
}

bool parseVideoOutcome(std::string_view text, VideoOutcome& out) {
    if (text == "finished")
        out = VideoOutcome::Finished;
    else if (text == "skipped")
        out = VideoOutcome::Skipped;
    else if (text == "failed")
        out = VideoOutcome::Failed;
    else
        return false;
    return true;
}

const char* fillName(Fill fill) {
    switch (fill) {
    case Fill::Ready:
        return "ready";
    case Fill::Empty:
        return "empty";
    case Fill::Failing:
        return "failing";
    }
    // The switch covers each enumerator, so only a value cast from some other number gets here.
    return "?";
}

const char* videoOutcomeName(VideoOutcome outcome) {
    switch (outcome) {
    case VideoOutcome::Finished:
        return "finished";
    case VideoOutcome::Skipped:
        return "skipped";
    case VideoOutcome::Failed:
        return "failed";
    }
    return "?";
}

} // namespace adsdk
