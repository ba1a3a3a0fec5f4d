/*
 * Cuts both stage lines once, when show() hands over the objective, then polls the parking zones
 * every frame to choose between them. Until show() has run both strings are empty, so an update
 * would blank the text.
 */
#include "game/flow/ObjectiveLine.h"

#include "game/flow/Objective.h"
#include "game/parking/Bike_Parking.h"
#include "game/parking/Parking_fristCar.h"

namespace game {

void ObjectiveLine::describe(eng::Describe<ObjectiveLine>& d) {
    d.field("line", &ObjectiveLine::line);
}

// A scene may lack either zone, so each instance is tested for null before its flag is read.
bool ObjectiveLine::secondStage(eng::Engine& engine) {
    const Parking_fristCar* car = Parking_fristCar::instance(engine).get();
    const Bike_Parking* bike = Bike_Parking::instance(engine).get();
    return (car && car->car_parking) || (bike && bike->Parking_True);
}

void ObjectiveLine::show(const std::string& objective) {
    first_ = Objective::summaryOf(objective);
    second_ = Objective::summaryOf(Objective::afterFirstSentence(objective));
    refresh();
}

void ObjectiveLine::refresh() {
    // A one-stage objective has nothing after its first sentence: the line stays as it was.
    const std::string& wanted = secondStage(engine()) && !second_.empty() ? second_ : first_;
    if (auto* t = line.get(); t && t->text != wanted)
        t->text = wanted;
}

void ObjectiveLine::update() {
    refresh();
}

} // namespace game
