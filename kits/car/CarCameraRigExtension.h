// CarCameraRigExtension: where a game adds its own behaviour to the car kit's camera rig
// without touching the kit. Put a component derived from it on the rig's object: the rig calls
// rigStart() first thing in its own start, and rigFrame() every frame before it does any work
// of its own (before it reads its target, distances or view), so whatever an extension sets
// there is what the rig uses that frame. A failure inside an extension is logged against the
// extension and the rig carries on. rigFrame() returns false to keep the rig still for the
// rest of that frame.
#pragma once

#include "engine/core/Component.h"

namespace kits {

class CarCameraRig;

class CarCameraRigExtension : public eng::Component {
  public:
    virtual void rigStart(CarCameraRig&) {}
    virtual bool rigFrame(CarCameraRig&) { return true; }
};

} // namespace kits
