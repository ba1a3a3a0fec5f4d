// The bot as the cargo plane's pilot: the readings it gives the flight model and the circuit
// it plans from the cargo stand to the port strip. (Flying it is played out on level 5 of
// both scenes, in AutopilotLevelsTest.)
#include "tools/AutopilotFlight.h"

#include "kits/plane/Aerodynamics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AutopilotFlightInputs, RawReadingsComeOutOfTheFlightModelsShapingAsAsked) {
    for (float deadZone : {0.0f, 0.05f, 0.2f})
        for (float gain : {1.0f, 1.7f, 2.4f})
            for (float want : {-1.0f, -0.6f, -0.05f, 0.0f, 0.01f, 0.3f, 0.99f}) {
                const float raw = tools::AutopilotFlight::rawFor(want, deadZone, gain);
                EXPECT_NEAR(kits::aero::shapeInput(raw, deadZone, gain), want, 1e-3f)
                    << "dead zone " << deadZone << ", gain " << gain << ", want " << want;
            }
    EXPECT_FLOAT_EQ(tools::AutopilotFlight::rawFor(0.0f, 0.05f, 2.4f), 0.0f);
    EXPECT_NEAR(std::fabs(tools::AutopilotFlight::rawFor(5.0f, 0.05f, 2.4f)), 0.05f + 1.0f / 2.4f,
                1e-3f)
        << "more than full deflection is full deflection";
}

} // namespace
