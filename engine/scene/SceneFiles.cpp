#include "engine/scene/SceneFiles.h"

#include "engine/core/Engine.h"
#include "engine/scene/JsonReader.h"
#include "engine/scene/ObjectSink.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/TreeCopy.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

namespace eng {

namespace {

constexpr std::size_t kMaxTemplateDepth = 32;

// The templates one engine has read, by folder and name. It lives in the engine, so a new
// engine reads its templates afresh.
struct LoadedTemplates {
    struct Entry {
        Ref<GameObject> root;
        bool kept = false; // used by a scene or referred to: stays for the engine's life
    };
    std::unordered_map<std::string, Entry> byKey;
};

LoadedTemplates& loadedTemplates(Engine& engine) {
    if (auto* loaded = engine.service<LoadedTemplates>())
        return *loaded;
    return engine.addService(std::make_shared<LoadedTemplates>());
}

// A name becomes a file name: nothing that could leave the folder or hide a file.
bool validName(const std::string& name) {
    if (name.empty() || name[0] == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

// Component code may throw while a file is built; a load must fail, not take the game down.
template <class F> bool guardedBuild(SceneBuilder& builder, F&& build) {
    try {
        return build();
    } catch (const std::exception& e) {
        return builder.fail("", std::string("unexpected failure while building: ") + e.what());
    } catch (...) {
        return builder.fail("", "unexpected failure while building");
    }
}

} // namespace

SceneFiles::SceneFiles(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

void SceneFiles::install(Engine& engine) {
    engine.scenes().setLoader(
        [this](Engine& e, const std::string& name) { return loadScene(e, name); });
}

bool SceneFiles::loadScene(Engine& engine, const std::string& name) {
    lastError_.clear();
    const std::string label = name + ".json";
    if (!validName(name)) {
        lastError_ = label + ": not a valid scene name";
    } else {
        std::string text, reason;
        bool missing = false;
        if (JsonReader::readFile(assetsDir_ + "/scenes/" + label, text, missing, reason))
            return build(engine, label, text);
        lastError_ = label + ": " + (missing ? "no scene \"" + name + "\"" : reason);
    }
    engine.log().error(lastError_);
    return false;
}

bool SceneFiles::loadSceneText(Engine& engine, const std::string& fileLabel,
                               const std::string& text) {
    lastError_.clear();
    return build(engine, fileLabel, text);
}

bool SceneFiles::build(Engine& engine, const std::string& label, const std::string& text) {
    nlohmann::json root;
    std::string reason;
    if (!JsonReader::parse(text, root, reason)) {
        lastError_ = label + ": " + reason;
        engine.log().error(lastError_);
        return false;
    }
    // Through the scene manager the build is already open and closing it wakes the scene;
    // called directly, this call holds its own.
    const bool ownBuild = !engine.building();
    if (ownBuild)
        engine.beginBuild();
    SceneSink sink(engine);
    // What a scene uses, it will use again when it is played again.
    auto templates = [this, &engine](const std::string& n, TemplateUse, std::string& why) {
        return loadTemplate(engine, n, true, why);
    };
    SceneBuilder builder(engine, sink, templates);
    ObjectBudget budget(ObjectBudget::kPerLoad, stop_);
    ObjectBudget* const outer = std::exchange(budget_, &budget);
    builder.setBudget(budget_);
    const bool ok = guardedBuild(builder, [&] { return builder.buildScene(root); });
    budget_ = outer;
    dropInnerTemplates(engine);
    if (!ok) {
        // Inactive, nothing of it can wake when the build closes. The scene manager drops a
        // failed scene whole; when the build is ours, the objects go at the end of the frame.
        for (GameObject* r : builder.roots())
            r->setActive(false);
        if (ownBuild)
            for (GameObject* r : builder.roots())
                engine.destroy(r);
    }
    if (ownBuild)
        engine.endBuild();
    if (!ok) {
        lastError_ = label + ": " + builder.error();
        engine.log().error(lastError_);
    }
    return ok;
}

GameObject* SceneFiles::templateNamed(Engine& engine, const std::string& name, std::string& error) {
    lastError_.clear();
    GameObject* t = loadTemplate(engine, name, true, error);
    if (!t)
        lastError_ = error;
    return t;
}

void SceneFiles::dropInnerTemplates(Engine& engine) {
    // The airport alone is thousands of objects, and its parts are templates of their own: a
    // scene holds its copy and the store the airport's original, and originals of its parts
    // as well would make a third.
    auto& loaded = loadedTemplates(engine).byKey;
    for (auto it = loaded.begin(); it != loaded.end();) {
        if (it->second.kept) {
            ++it;
            continue;
        }
        if (GameObject* root = it->second.root.get())
            engine.dropTemplate(*root);
        it = loaded.erase(it);
    }
}

GameObject* SceneFiles::loadTemplate(Engine& engine, const std::string& name, bool keep,
                                     std::string& error) {
    if (!validName(name)) {
        error = "bad template name \"" + name + "\"";
        return nullptr;
    }
    const std::string key = assetsDir_ + "/" + name;
    auto& loaded = loadedTemplates(engine).byKey;
    if (auto it = loaded.find(key); it != loaded.end() && it->second.root) {
        it->second.kept = it->second.kept || keep;
        return it->second.root.get();
    }

    if (auto it = std::find(loading_.begin(), loading_.end(), name); it != loading_.end()) {
        error = "template cycle ";
        for (; it != loading_.end(); ++it)
            error += *it + " -> ";
        error += name;
        return nullptr;
    }
    // A chain of templates each using the next would otherwise copy every deeper level
    // once per level above it, and recurse as deep as the chain is long.
    if (loading_.size() >= kMaxTemplateDepth) {
        error = "templates used inside templates more than " + std::to_string(kMaxTemplateDepth) +
                " deep";
        return nullptr;
    }
    const std::string label = name + ".json";
    std::string text, reason;
    bool missing = false;
    nlohmann::json root;
    if (!JsonReader::readFile(assetsDir_ + "/templates/" + label, text, missing, reason) ||
        !JsonReader::parse(text, root, reason)) {
        error = missing ? "no template \"" + name + "\""
                        : "template \"" + name + "\": " + label + ": " + reason;
        return nullptr;
    }

    // Built aside and copied into the store only once it is whole.
    StagingArea staging(engine);
    // A template copied into this one lives on in it; one it refers to may be instantiated.
    auto templates = [this, &engine](const std::string& n, TemplateUse inner, std::string& why) {
        return loadTemplate(engine, n, inner == TemplateUse::Reference, why);
    };
    SceneBuilder builder(engine, staging, templates);
    // Asked for on its own (not inside a load), a template has a budget of its own.
    ObjectBudget own(ObjectBudget::kPerLoad, stop_);
    ObjectBudget* const outer = budget_;
    if (!budget_)
        budget_ = &own;
    builder.setBudget(budget_);
    loading_.push_back(name);
    bool ok = guardedBuild(builder, [&] { return builder.buildTemplate(root); });
    loading_.pop_back();
    // The store's copy counts as much as the staged one.
    if (ok && !budget_->takeTree(*builder.roots().front()))
        ok = builder.fail("", budget_->refusal());
    budget_ = outer;
    if (!ok) {
        error = "template \"" + name + "\": " + label + ": " + builder.error();
        return nullptr;
    }
    CloneMap map;
    GameObject* stored = TreeCopy::copy(
        engine, *builder.roots().front(), nullptr,
        [&engine](const std::string& n, GameObject* p) { return engine.createTemplate(n, p); },
        map);
    loaded[key] = {Ref<GameObject>(stored), keep};
    return stored;
}

} // namespace eng
