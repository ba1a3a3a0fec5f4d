// SceneFiles: scene and template files -> objects. A scene is built into the engine's active
// scene inside a build, so nothing wakes before the whole file has been read; then, in file
// order, every object active in the hierarchy gets awake and onEnable per component. A
// template is read into the template store and never wakes. One that a scene uses, that a
// field refers to or that is asked for by name stays there for the engine's life; one only
// copied (USE) into other templates, which then hold it, is dropped when the scene build that
// read it ends. Any bad input stops the load with exactly one error naming the file, the JSON
// pointer (RFC 6901) and the reason, and nothing half-built is left behind: a template is
// built aside and reaches the store only whole; a failed scene's objects are deactivated
// before they could wake, and destroyed (gone at the end of the frame) when this call opened
// the build itself. Inside a build someone else opened, that owner drops them, as the scene
// manager drops a failed scene.
//
// The format. A scene, assets/scenes/<Name>.json:   {"objects": [OBJECT, ...]}
//              A template, assets/templates/<Name>.json: {"object": OBJECT}  (one root)
//
//   OBJECT {"name": "Canvas",                 required; not empty, no "/" or "#"
//           "tag": "Player",                  default "Untagged"
//           "active": false,                  default true
//           "transform": {"position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z]},
//           "rect": {FIELD: VALUE, ..., "enabled": bool},    a "RectTransform" component,
//                                             placed first; an error if none is registered
//           "components": [{"type": "Probe", "enabled": false, FIELD: VALUE, ...}, ...],
//           "children": [OBJECT or USE, ...]}
//   USE    {"use": "$Car1", "name": ..., "tag": ..., "active": ..., "transform": {...},
//           "components": [{"type": ..., FIELD: VALUE}, ...],
//           "set": [{"path": "Panel/Timer", "type": "Timer", FIELD: VALUE, ...}, ...]}
//          A copy of the template (the engine's instantiate, inside the same build); each key
//          given overrides the copy's own, position, rotation and scale one by one;
//          "components" are added to the copy's root after its own. "set"
//          fills fields of the copy's components: the first component of "type" on the object
//          at "path" below the copy's root (the root itself when "path" is absent or ""), read
//          like any field of this file. A USE stands wherever an OBJECT may, a template's root
//          included, and takes no other key.
//
// Every key of every object is checked: an unknown one is an error. Rotations are Euler
// degrees (roll about Z, then pitch about X, then yaw about Y). Each other key of a component
// names a field its type registered, read by that field's own traits (so their type, finite
// and range checks apply) only after every object of the file exists; references may point
// forward. A reference is
//   "@Canvas/Coins"        an object by path; paths start at the roots this file makes (in a
//                          template file its one root: "@Car1/Wheel" inside Car1.json)
//   "@Canvas/Coins#Text"   the first component of the registered type Text on that object
//   "@./Panel/Button"      below the object that holds the field ("@./" is that object)
//   "$Car1"                a template, loaded on demand
//   null                   empty
// Siblings may share a name, but a path through a shared name is an error (ambiguous): a
// reference never silently picks one of several objects. Scene and template names are
// letters, digits, "_", "-" and "." (not first), so that they cannot leave their folder. A
// template may not refer to itself, by a USE or a "$" field, directly or through others.
// Limits: 16 MiB a file, 64 levels of [ and { nesting, checked on the raw bytes first;
// templates used inside templates 32 deep; 200,000 objects made by one load, template copies
// and the template store's own copies included.
// Duplicate keys in one JSON object: the last one counts.
//
// Messages: "<Name>.json: <pointer>: <reason>", or "<Name>.json: <reason>" for the whole
// document; a byte position counts from 1. A template's failure is told from where it was
// used, followed by its own message:
//   Game_Play.json: not JSON (syntax error at byte 17)
//   Game_Play.json: nesting deeper than 64 levels at byte 2051
//   Game_Play.json: /objects/4/components/1/Player/2: no template "Car2_truck"
//   Game_Play.json: /objects/0/components/0/speeed: Probe has no field "speeed"
//   Game_Play.json: /objects/2/use: template "Car1": Car1.json: /object/name: expected a string
//   Game_Play.json: /objects/1/use: template "A": A.json: /object/children/0/use: template
//       "B": B.json: /object/children/0/use: template cycle A -> B -> A
#pragma once

#include "engine/scene/ObjectBudget.h"
#include "engine/scene/ReferenceResolver.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

class SceneFiles {
  public:
    explicit SceneFiles(std::string assetsDir); // holds scenes/ and templates/

    // Installs itself as the engine's scene loader (engine.scenes().setLoader(...)); it must
    // outlive the engine's use of it.
    void install(Engine& engine);
    // Builds assets/scenes/<name>.json into the engine's active scene (through the scene
    // manager the engine holds the build open and wakes the objects afterwards). false and
    // one logged error on any failure; nothing half-built stays.
    bool loadScene(Engine& engine, const std::string& name);
    // Same, from text, for tests and the fuzzer; fileLabel is used in messages.
    bool loadSceneText(Engine& engine, const std::string& fileLabel, const std::string& text);
    // The template assets/templates/<name>.json, loaded once per engine into
    // engine.templates() (never awake), where it stays. nullptr and an error text when it
    // cannot be loaded (not logged: the caller knows what it was for).
    GameObject* templateNamed(Engine& engine, const std::string& name, std::string& error);
    const std::string& lastError() const { return lastError_; }
    // Asked now and then while a load runs; once it says true, the load fails at once.
    void setStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }
    // The folder that holds scenes/ and templates/, for data files that sit beside them.
    const std::string& assetsDir() const { return assetsDir_; }

  private:
    bool build(Engine& engine, const std::string& label, const std::string& text);
    // keep: the caller may use it again later (see above), not only copy it into another.
    GameObject* loadTemplate(Engine& engine, const std::string& name, bool keep,
                             std::string& error);
    void dropInnerTemplates(Engine& engine);

    std::string assetsDir_;
    std::string lastError_;
    std::vector<std::string> loading_; // templates being read, outermost first
    ObjectBudget* budget_ = nullptr;   // the running load's, when one runs
    std::function<bool()> stop_;
};

} // namespace eng
