#include "tools/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/MemoryRelease.h"
#include "engine/store/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace tools {

namespace {

nlohmann::ordered_json settingsJson(eng::Engine& engine) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (!engine.hasSettings())
        return out;
    for (const eng::SettingEntry& e : engine.settings().entries()) {
        nlohmann::ordered_json v;
        switch (e.type) {
        case eng::SettingType::Int:
            v = {{"type", "int"}, {"value", e.intValue}};
            break;
        case eng::SettingType::Float:
            // A NaN has no JSON spelling; it comes out as null, as the store keeps it.
            v = {{"type", "float"}, {"value", e.floatValue}};
            break;
        case eng::SettingType::String:
            v = {{"type", "string"}, {"value", e.stringValue}};
            break;
        }
        out[e.key] = std::move(v);
    }
    return out;
}

nlohmann::ordered_json objectsJson(eng::Engine& engine) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& object : engine.scene().objects()) {
        if (!object->activeInHierarchy() || object->destroyed())
            continue;
        out.push_back({{"path", object->path()}, {"tag", object->tag()}});
    }
    return out;
}

nlohmann::ordered_json logJson(eng::Engine& engine) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const eng::LogEntry& e : engine.log().entries())
        out.push_back({{"level", eng::logLevelName(e.level)}, {"text", e.text}});
    return out;
}

} // namespace

nlohmann::ordered_json stateDump(eng::Engine& engine, const std::string& exitReason) {
    const eng::Time& time = engine.time();
    nlohmann::ordered_json dump = {
        {"scene", engine.scenes().activeName()}, {"gameTime", time.time()},
        {"unscaledTime", time.unscaledTime()},   {"frame", time.frameCount()},
        {"timeScale", time.timeScale()},         {"settings", settingsJson(engine)},
        {"objects", objectsJson(engine)},        {"log", logJson(engine)},
    };
    if (!exitReason.empty())
        dump["exitReason"] = exitReason;
    return dump;
}

namespace {

bool writeDumpFile(eng::Engine& engine, const std::string& file, const std::string& exitReason,
                   std::string& why) {
    // Log lines may hold any bytes a scene or a setting carried; replace what is not UTF-8
    // rather than lose the whole dump.
    const std::string text =
        stateDump(engine, exitReason)
            .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            why = "cannot write " + temporary + ": " + std::strerror(errno);
            return false;
        }
        out << text << '\n';
        out.close();
        if (!out) {
            why = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        why = "cannot write " + file + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

bool writeStateDump(eng::Engine& engine, const std::string& file, const std::string& exitReason,
                    std::string& why) {
    const bool written = writeDumpFile(engine, file, exitReason, why);
    // The dump was a throwaway copy of every object's path and of the log window, a megabyte
    // or two of small blocks; without this their pages stay resident until the next scene
    // change, and a soak that dumps at every completed level would count them.
    eng::releaseFreedMemory();
    return written;
}

} // namespace tools
