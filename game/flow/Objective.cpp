#include "game/flow/Objective.h"

#include "engine/store/Settings.h"
#include "game/flow/ObjectiveLine.h"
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

std::size_t characterCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Where the first sentence ends: just past its full stop (or ! or ?) that a space follows.
std::size_t firstSentenceEnd(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if ((text[i] == '.' || text[i] == '!' || text[i] == '?') && text[i + 1] == ' ')
            return i + 1;
    return text.size();
}
} // namespace

std::string Objective::afterFirstSentence(const std::string& objective) {
    const std::size_t end = firstSentenceEnd(objective);
    const std::size_t next = objective.find_first_not_of(' ', end);
    return next == std::string::npos ? std::string() : objective.substr(next);
}

std::string Objective::summaryOf(const std::string& objective, std::size_t length) {
    const std::string first = objective.substr(0, firstSentenceEnd(objective));
    if (characterCount(first) <= length)
        return first;
    // Whole characters up to the limit (one kept for the ellipsis), then back to a space so
    // no word is cut in two.
    const std::vector<std::string> units = characters(first);
    const std::size_t keep = length > 0 ? length - 1 : 0;
    std::string cut;
    for (std::size_t i = 0; i < keep && i < units.size(); ++i)
        cut += units[i];
    const bool atWordEnd = keep < units.size() && units[keep] == " ";
    if (const std::size_t space = cut.find_last_of(' ');
        !atWordEnd && space != std::string::npos && space > 0)
        cut.erase(space);
    while (!cut.empty() && (cut.back() == ',' || cut.back() == ' '))
        cut.pop_back();
    return cut + "\u2026";
}

void Objective::describe(eng::Describe<Objective>& d) {
    d.field("Bike_Timer", &Objective::Bike_Timer)
        .field("Car_Timer", &Objective::Car_Timer)
        .field("Plane_Timer", &Objective::Plane_Timer)
        .field("game_sound", &Objective::game_sound)
        .field("Objective_text", &Objective::Objective_text)
        .field("Car_object_1", &Objective::Car_object_1)
        .field("Bike_object_1", &Objective::Bike_object_1)
        .field("summary", &Objective::summary)
        .field("pauseText", &Objective::pauseText);
}

void Objective::start() {
    audio = getComponent<eng::AudioSource>();
    auto& s = store();
    const std::string mode = s.getString(keys::Mode);
    const int L = s.getInt(keys::Level_Number);
    // A level without an objective text still hands over to play, just with an empty banner.
    if (mode == values::Car) {
        log().debug(std::to_string(L));
        engine().guarded(*this, "start", [&] { temp = Car_object_1[L - 1]; });
    }
    if (mode == values::Bike)
        engine().guarded(*this, "start", [&] { temp = Bike_object_1[L - 1]; });
    if (auto* full = pauseText.get())
        full->text = temp;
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
    if (auto* holder = summary.get(); holder && !temp.empty()) {
        if (auto* line = holder->getComponent<ObjectiveLine>())
            line->show(temp);
        holder->setActive(true);
    }
    engine().guarded(*this, "Object_Text", [&] {
        eng::Ref<eng::AudioSource> sound = game_sound->getComponent<eng::AudioSource>();
        sound.setField("game_sound#AudioSource");
        sound->setEnabled(true);
    });
    engine().destroy(&gameObject());
}

} // namespace game
