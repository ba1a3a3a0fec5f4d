// What both scene fuzzers hold a load to: a failed load wakes nothing, logs exactly one error,
// and fails for a reason the loader understood. A broken promise aborts, so the fuzzer keeps
// the input that broke it.
#pragma once

#include "engine/core/Engine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void broken(const char* promise, const std::string& detail) {
    std::fprintf(stderr, "broken promise: %s (%s)\n", promise, detail.c_str());
    std::abort();
}

inline void checkFailedLoad(eng::Engine& engine, const std::string& error) {
    if (engine.liveComponentCount() != 0)
        broken("a failed load wakes nothing", error);
    if (engine.log().count(eng::LogLevel::Error) != 1)
        broken("one error a failed load", error);
    if (error.rfind("fuzz.json: unexpected failure", 0) == 0)
        broken("no stray exception", error);
}

} // namespace fuzz
