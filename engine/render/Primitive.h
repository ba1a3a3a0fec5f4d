// makePrimitive: an object with one MeshRenderer, for tests, tools and quick scenes built in
// code. The object is named after the shape and lives in the active scene (or under parent).
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace eng {

class Engine;
class GameObject;

GameObject* makePrimitive(Engine& engine, const std::string& mesh, glm::vec3 size, glm::vec4 color,
                          GameObject* parent = nullptr);

} // namespace eng
