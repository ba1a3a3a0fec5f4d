// An engine with Input and the interface system wired as the application wires them, and
// helpers that build small canvases in code.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace eng::test {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        registerUiTypes(engine.registry());
        input = &engine.addService(std::make_shared<Input>());
        ui = &engine.addService(std::make_shared<UiSystem>(engine));
        engine.addSystem(input);
        engine.addSystem(ui);
        engine.log().setPrinting(false);
    }
    ~UiFixture() override {
        engine.removeSystem(ui);
        engine.removeSystem(input);
    }

    Canvas* canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject* go = engine.createObject(name);
        auto* c = go->addComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }

    // An element anchored at its parent's centre, size in canvas units.
    GameObject* element(const std::string& name, GameObject* parent, glm::vec2 position,
                        glm::vec2 size) {
        GameObject* go = engine.createObject(name, parent);
        auto* rt = go->addComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return go;
    }

    Button* button(const std::string& name, GameObject* parent, glm::vec2 position,
                   glm::vec2 size = {200, 80}) {
        GameObject* go = element(name, parent, position, size);
        go->addComponent<Image>();
        return go->addComponent<Button>();
    }

    glm::vec2 centreOf(GameObject* go) {
        glm::vec4 r = ui->screenRect(*go->getComponent<RectTransform>());
        return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    }

    void frame() { engine.frame(1.0f / 60.0f); }

    // A full press and release of one pointer, one frame each.
    void tap(glm::vec2 pixel, int pointer = 0) {
        input->injectPointer(pointer, pixel, PointerPhase::Began);
        frame();
        input->injectPointer(pointer, pixel, PointerPhase::Ended);
        frame();
    }

    Engine engine;
    Input* input = nullptr;
    UiSystem* ui = nullptr;
};

} // namespace eng::test
