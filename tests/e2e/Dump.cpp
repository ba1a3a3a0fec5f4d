/*
 * Parses a JSON state file and answers lookups on it with defaults in place of errors for absent
 * parts. Top-level lookups test ok() first, since only a JSON object has members to ask for.
 * Setting lookups go through settings(), has() and type() before reading a value.
 */
#include "Dump.h"

#include <fstream>

namespace e2e {

namespace {
// settings() returns a reference, so its empty fallback has to outlive the call.
const nlohmann::json kNoSettings = nlohmann::json::object();
} // namespace

Dump Dump::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    // With exceptions off, malformed JSON yields a discarded value, which is not an object, so
    // ok() is false.
    return Dump(nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false));
}

std::string Dump::scene() const {
    return ok() ? j_.value("scene", std::string()) : std::string();
}
double Dump::gameTime() const {
    return ok() ? j_.value("gameTime", -1.0) : -1.0;
}
double Dump::unscaledTime() const {
    return ok() ? j_.value("unscaledTime", -1.0) : -1.0;
}
double Dump::timeScale() const {
    return ok() ? j_.value("timeScale", -1.0) : -1.0;
}
std::string Dump::exitReason() const {
    return ok() ? j_.value("exitReason", std::string()) : std::string();
}

bool Dump::active(const std::string& path) const {
    if (!ok() || !j_.contains("objects"))
        return false;
    const std::string tail = "/" + path;
    for (const auto& o : j_["objects"]) {
        const std::string p = o.value("path", "");
        // The leading slash keeps matches to whole names: "Complete_panel" finds
        // "Canvas/Complete_panel" but not "Canvas/Old_Complete_panel".
        if (p == path || (p.size() > tail.size() && p.ends_with(tail)))
            return true;
    }
    return false;
}

std::string Dump::text(const std::string& path) const {
    if (!ok() || !j_.contains("objects"))
        return {};
    const std::string tail = "/" + path;
    for (const auto& o : j_["objects"]) {
        const std::string p = o.value("path", "");
        if (p == path || (p.size() > tail.size() && p.ends_with(tail)))
            return o.value("text", std::string());
    }
    return {};
}

std::size_t Dump::objectCount() const {
    return ok() && j_.contains("objects") ? j_["objects"].size() : 0;
}

const nlohmann::json& Dump::settings() const {
    return ok() && j_.contains("settings") ? j_["settings"] : kNoSettings;
}

bool Dump::has(const std::string& key) const {
    return settings().contains(key);
}

std::string Dump::type(const std::string& key) const {
    // The has() check must come first: operator[] on const JSON requires the key to exist.
    return has(key) ? settings()[key].value("type", std::string()) : std::string();
}

std::string Dump::str(const std::string& key) const {
    if (type(key) != "string")
        return {};
    return settings()[key].value("value", std::string());
}

long long Dump::integer(const std::string& key) const {
    // A stored 0 and a setting of another type both give 0; has() and type() tell them apart.
    if (type(key) != "int")
        return 0;
    return settings()[key].value("value", 0LL);
}

std::vector<std::string> Dump::logged(const std::string& level) const {
    std::vector<std::string> out;
    if (ok() && j_.contains("log"))
        for (const auto& e : j_["log"])
            if (e.value("level", "") == level)
                out.push_back(e.value("text", ""));
    return out;
}

} // namespace e2e
