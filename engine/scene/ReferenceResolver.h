// ReferenceResolver: what a field sees of the file being loaded. It turns "@path",
// "@path#Type", "@./path" and "$template" into the object or component they name, among the
// roots the file made; a path must lead to exactly one object at every step, so a name that
// several siblings share cannot be referred to through (it would be a guess).
#pragma once

#include "engine/core/FieldTraits.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Registry;

// How a file uses a template: copies it where it stands (a USE), or refers to it from a
// field ("$"), which something may instantiate at run time.
enum class TemplateUse { Copy, Reference };
// A template by name, loaded on demand; nullptr and the reason otherwise.
using TemplateSource =
    std::function<GameObject*(const std::string& name, TemplateUse use, std::string& error)>;

class ReferenceResolver final : public FieldContext {
  public:
    ReferenceResolver(const Registry& registry, const std::vector<GameObject*>& roots,
                      TemplateSource templates)
        : registry_(registry), roots_(roots), templates_(std::move(templates)) {}

    Object* resolve(const std::string& reference, std::string& error) override;

    // The object whose component holds the field being read ("@./" starts there).
    GameObject* holder = nullptr;

  private:
    GameObject* walk(const std::string& reference, const std::string& path, std::string& error);

    const Registry& registry_;
    const std::vector<GameObject*>& roots_;
    TemplateSource templates_;
};

} // namespace eng
