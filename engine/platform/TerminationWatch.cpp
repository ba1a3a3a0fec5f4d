/*
 * Sets a flag when SIGTERM or SIGINT arrives, then hands the signal to the handler that
 * watchTermination found in place and saved in previous.
 */
#include "engine/platform/TerminationWatch.h"

#include <atomic>
#include <csignal>

namespace eng {

namespace {

std::atomic<bool> requested{false};
struct sigaction previous[2];
constexpr int kSignals[2] = {SIGTERM, SIGINT};

void onSignal(int sig, siginfo_t* info, void* context) {
    requested.store(true);
    for (int i = 0; i < 2; ++i) {
        if (kSignals[i] != sig)
            continue;
        const struct sigaction& p = previous[i];
        // This flag tells which member of the saved handler was filled in, and so which arguments
        // to call it with.
        if (p.sa_flags & SA_SIGINFO) {
            if (p.sa_sigaction)
                p.sa_sigaction(sig, info, context);
        } else if (p.sa_handler == SIG_DFL) {
            // Nobody else handles it: end as the signal would have.
            signal(sig, SIG_DFL);
            // The signal is blocked while its own handler runs, so this one waits and ends the
            // process once onSignal returns.
            raise(sig);
        } else if (p.sa_handler != SIG_IGN) {
            p.sa_handler(sig);
        }
    }
}

} // namespace

void watchTermination() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (int i = 0; i < 2; ++i) {
        struct sigaction mine {};
        mine.sa_sigaction = &onSignal;
        mine.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&mine.sa_mask);
        sigaction(kSignals[i], &mine, &previous[i]);
    }
}

bool terminationRequested() {
    return requested.load();
}

} // namespace eng
