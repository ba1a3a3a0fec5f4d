// VehicleReset: puts the player's vehicle back on the road when the player asks for it (the
// reset key, or the RESET button of the heads-up display whose object carries it). The
// vehicle comes down upright and at rest on the road behind where it was (see ResetPoint),
// facing along the road, on the first place that is clear: no traffic within
// `trafficClearance`, nothing standing on the road, not inside (or within `targetMargin` of)
// the live parking volume, so a reset never parks the vehicle for the player. Traffic gets
// `graceSeconds` in which a contact does not fail the level (TrafficGrace); the countdown is
// not touched. The chase camera is put behind the vehicle at once instead of swinging round.
// The cargo plane goes back to where it stood at the start of the level, on the runway, at
// rest. Lives under the heads-up panel, so while the game is paused or has ended the key does
// nothing.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/flow/PlayerVehicle.h"
#include "game/flow/ResetPoint.h"
#include "game/world/RoadGraph.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace game {

class VehicleReset : public eng::Behaviour {
  public:
    std::string resetKey = "r";
    std::string roadGraph = "roadgraph.json"; // beside the scenes, in the assets folder
    float graceSeconds = 3.0f;
    float trafficClearance = 15.0f; // m
    float targetMargin = 6.0f;      // m around the parking volume
    float firstBack = 4.0f;         // m behind the vehicle's nearest road point
    float stepBack = 6.0f;          // m between further places

    static void describe(eng::Describe<VehicleReset>& d);

    void start() override;
    void update() override;
    // Puts the vehicle back now (the button's operation).
    void Reset();
    int resets() const { return resets_; }
    // The player's vehicle as of this frame (looked up again once the last one is gone).
    const PlayerVehicle& vehicle();

  private:
    struct Ground {
        float height = 0.0f;
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
    };

    bool loadGraph();
    bool clear(const PlayerVehicle& vehicle, const ResetPose& pose, Ground& ground);
    bool nearTraffic(const glm::vec3& at) const;
    bool nearTarget(const glm::vec3& at) const;
    glm::vec3 heading(const PlayerVehicle& vehicle) const;
    void place(const PlayerVehicle& vehicle, const glm::vec3& at, const glm::quat& rotation);
    void snapCameras(const PlayerVehicle& vehicle);

    PlayerVehicle vehicle_;
    RoadGraph graph_;
    bool graphTried_ = false;
    bool graphOk_ = false;
    eng::Ref<eng::GameObject> lastVehicle_; // whose heading and plane start are kept
    glm::vec3 lastHeading_{0.0f, 0.0f, 1.0f};
    bool planeStartKept_ = false;
    glm::vec3 planeStart_{0.0f};
    glm::quat planeStartRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    int resets_ = 0;
};

} // namespace game
