// What the tests of the game's camera additions share: the car scene's test engine and a
// level started with one camera object carrying the kit's camera and the game's additions,
// next to whatever vehicle the test makes.
#pragma once

#include "../../fixtures/car/CarScene.h"

#include <gtest/gtest.h>

#include <string>

template <class Camera, class Additions> class CameraAdditionsTest : public ::testing::Test {
  protected:
    cartest::CarEngine f;
    eng::GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    Additions* additions = nullptr;

    // Starts LEVEL with the camera object NAME; makeVehicle runs first, inside the same build.
    template <class MakeVehicle>
    void start(const char* name, int level, MakeVehicle&& makeVehicle) {
        f.store().setInt(keys::Level_Number, level);
        f.build([&] {
            makeVehicle();
            cameraObject = f.object(name);
            camera = f.add<Camera>(*cameraObject);
            additions = f.add<Additions>(*cameraObject);
        });
        f.frames(1);
    }
    eng::GameObject* player(const std::string& name) {
        eng::GameObject* go = f.object(name);
        go->setTag("Player");
        return go;
    }
};
