#include "game/flow/Objective.h"

#include "engine/store/Settings.h"
#include "game/state/Keys.h"

namespace game {

namespace {

// The UTF-8 bytes of each character of a string, so the banner never shows half a letter.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC0 ? 2
                                       : 1;
        std::size_t end = i + 1;
        // Only continuation bytes join a character; a broken sequence falls apart byte by byte.
        while (end < text.size() && end < i + n &&
               (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

} // namespace

void Objective::describe(eng::Describe<Objective>& d) {
    d.field("Bike_Timer", &Objective::Bike_Timer)
        .field("Car_Timer", &Objective::Car_Timer)
        .field("Plane_Timer", &Objective::Plane_Timer)
        .field("game_sound", &Objective::game_sound)
        .field("Objective_text", &Objective::Objective_text)
        .field("Car_object_1", &Objective::Car_object_1)
        .field("Bike_object_1", &Objective::Bike_object_1);
}

void Objective::start() {
    audio = getComponent<eng::AudioSource>();
    auto& s = store();
    const std::string mode = s.getString(keys::Mode);
    const int L = s.getInt(keys::Level_Number);
    // A level without an objective text still hands over to play, just with an empty banner.
    if (mode == values::Car) {
        log().error(std::to_string(L));
        engine().guarded(*this, "start", [&] { temp = Car_object_1[L - 1]; });
    }
    if (mode == values::Bike)
        engine().guarded(*this, "start", [&] { temp = Bike_object_1[L - 1]; });
    startSequence(Object_Text(), "Object_Text");
}

eng::Ref<eng::GameObject>* Objective::timerFor(const std::string& mode, int level) {
    if (mode == values::Car)
        return level == 5 ? &Plane_Timer : &Car_Timer;
    if (mode == values::Bike) {
        if (level == 1 || level == 3 || level == 6)
            return &Bike_Timer;
        if (level == 2 || level == 4)
            return &Car_Timer;
        if (level == 5)
            return &Plane_Timer;
    }
    return nullptr;
}

eng::Sequence Objective::Object_Text() {
    const std::vector<std::string> units = characters(temp);
    for (std::size_t my = 0; my < units.size(); ++my) {
        co_await eng::waitSeconds(kCharacterPace);
        if (auto* a = audio.get())
            a->play();
        if (auto* t = Objective_text.get())
            t->text += units[my];
    }
    co_await eng::waitSeconds(kHold);
    // Each step of the hand-over stands alone: a missing piece is reported, but the banner
    // still goes away and play still begins.
    auto& s = store();
    engine().guarded(*this, "Object_Text", [&] {
        if (s.getString(keys::Free_Time) == values::Time)
            if (auto* display = timerFor(s.getString(keys::Mode), s.getInt(keys::Level_Number)))
                (*display)->setActive(true);
    });
    engine().guarded(*this, "Object_Text", [&] {
        eng::Ref<eng::AudioSource> sound = game_sound->getComponent<eng::AudioSource>();
        sound.setField("game_sound#AudioSource");
        sound->setEnabled(true);
    });
    engine().destroy(&gameObject());
}

} // namespace game
