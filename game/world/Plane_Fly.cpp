/*
 * Publishes itself on start and copies the Plane template on request, either when a collider
 * tagged "body" enters the trigger or when other code calls spwning.
 */
#include "game/world/Plane_Fly.h"

#include "engine/physics/Collider.h"

namespace game {

void Plane_Fly::describe(eng::Describe<Plane_Fly>& d) {
    d.field("Plane", &Plane_Fly::Plane).op("spwning", &Plane_Fly::spwning);
}

void Plane_Fly::start() {
    ints(engine()) = this;
}

void Plane_Fly::onTriggerEnter(eng::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    log().debug("player tag==" + tag);
    if (tag == "body") spwning();
}

void Plane_Fly::spwning() { engine().instantiate(*Plane); }

} // namespace game
