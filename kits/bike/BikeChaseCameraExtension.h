// BikeChaseCameraExtension: where a game adds its own behaviour to the bike kit's chase camera
// without touching the kit. Put a component derived from it on the camera's object: the camera
// calls cameraEnable() whenever it is enabled (its object activated or the component itself
// switched on), cameraStart() first thing in its start, and cameraFrame() every frame before
// any work of its own; cameraFrame() returns false to keep the camera still for the rest of
// that frame. A failure inside an extension is logged against it and the camera carries on.
#pragma once

#include "engine/core/Component.h"

namespace kits {

class BikeChaseCamera;

class BikeChaseCameraExtension : public eng::Component {
  public:
    virtual void cameraStart(BikeChaseCamera&) {}
    virtual void cameraEnable(BikeChaseCamera&) {}
    virtual bool cameraFrame(BikeChaseCamera&) { return true; }
};

} // namespace kits
