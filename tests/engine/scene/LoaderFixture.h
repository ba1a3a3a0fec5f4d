// An engine of its own with the test types registered and the fixture assets installed, and
// helpers to read back what the lifecycle hooks logged.
#pragma once

#include "engine/scene/SceneFiles.h"
#include "tests/engine/scene/SceneTestTypes.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenetest {

class LoaderFixture {
  protected:
    LoaderFixture() {
        engine.log().setPrinting(false);
        registerTypes(engine.registry());
    }

    // "awake Probe World", ... in the order the hooks ran.
    std::vector<std::string> hooks() {
        std::vector<std::string> out;
        for (const auto& e : engine.log().entries())
            if (e.level == eng::LogLevel::Info &&
                (e.text.rfind("awake ", 0) == 0 || e.text.rfind("onEnable ", 0) == 0 ||
                 e.text.rfind("start ", 0) == 0))
                out.push_back(e.text);
        return out;
    }

    eng::GameObject& at(const std::string& path) {
        eng::GameObject* go = engine.scene().find(path);
        if (!go)
            throw std::runtime_error("no object " + path);
        return *go;
    }
    Probe& probe(const std::string& path) { return *at(path).getComponent<Probe>(); }

    eng::Engine engine;
    eng::SceneFiles files{AP_FIXTURES "/scenes"};
};

} // namespace scenetest
