#include "tools/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/MemoryRelease.h"
#include "engine/store/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

// Millimetres and thousandths of a degree: exact enough to check, short enough to read.
double rounded(float x) {
    return std::round(double(x) * 1000.0) / 1000.0 + 0.0; // + 0.0: no "-0"
}

nlohmann::ordered_json position(const glm::vec3& v) {
    return nlohmann::ordered_json::array({rounded(v.x), rounded(v.y), rounded(v.z)});
}

// Degrees in [0, 360), so that a level car reads 0 and not 359.999 or 360.
nlohmann::ordered_json angles(const glm::vec3& v) {
    auto a = [](float x) {
        const double d = rounded(x);
        return d >= 360.0 ? d - 360.0 : d < 0.0 ? d + 360.0 : d;
    };
    return nlohmann::ordered_json::array({a(v.x), a(v.y), a(v.z)});
}

nlohmann::ordered_json objectsJson(eng::Engine& engine) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& object : engine.scene().objects()) {
        if (!object->activeInHierarchy() || object->destroyed())
            continue;
        const eng::Transform& t = object->transform();
        nlohmann::ordered_json o = {{"path", object->path()},
                                    {"tag", object->tag()},
                                    {"position", position(t.position())},
                                    {"rotation", angles(t.eulerAngles())}};
        // What the player reads there: the speedometer, the fail reason, the objective.
        for (const auto& c : object->components()) {
            const auto* text = dynamic_cast<const eng::Text*>(c.get());
            if (text && !c->destroyed() && c->isActiveAndEnabled()) {
                o["text"] = text->text;
                break;
            }
        }
        out.push_back(std::move(o));
    }
    return out;
}

nlohmann::ordered_json logJson(eng::Engine& engine) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const eng::LogEntry& e : engine.log().entries()) {
        nlohmann::ordered_json line = {{"level", eng::logLevelName(e.level)}, {"text", e.text}};
        if (e.repeats > 1)
            line["count"] = e.repeats;
        out.push_back(std::move(line));
    }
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
    if (auto* ui = engine.service<eng::UiSystem>())
        if (eng::Selectable* b = ui->focus().focused())
            dump["focus"] = b->gameObject().path();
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
    // The finished dump is renamed into place, which would replace a device node or a
    // symlink there with a plain file: only a regular file or a new name is written.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        why = "will not write " + file + ": it is not a regular file";
        return false;
    }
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
