/*
 * Runs a timed level's clock once per frame and shows it in two texts. The static helpers turn
 * numbers into strings, writeText puts them on screen, and update moves the state and ends the
 * level. The minutes live in the LevelTime entry of the current level, so counting down changes
 * that list itself.
 */
#include "game/flow/Timer.h"

#include "engine/store/Settings.h"
#include "engine/ui/Text.h"
#include "game/flow/GamePlay.h"
#include "game/state/Keys.h"

#include <cstdio>

namespace game {

void Timer::describe(eng::Describe<Timer>& d) {
    d.field("LevelTime", &Timer::LevelTime)
        .field("sec", &Timer::sec)
        .field("sec2", &Timer::sec2)
        .field("time", &Timer::time)
        .field("time2", &Timer::time2)
        .field("spndTime", &Timer::spndTime);
}

std::string Timer::countdownText(int minutes, float seconds) {
    const int whole = wholeSeconds(seconds);
    return "0" + std::to_string(minutes) + (whole > 9 ? " : " : " : 0") + std::to_string(whole);
}

std::string Timer::spentText(float seconds) {
    // Fractions are cut off and a span of zero or less shows as zero: 125.7 becomes 125, giving
    // "02 : 05".
    const int total = seconds > 0.0f ? static_cast<int>(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", total / 60, total % 60);
    return buf;
}

// The countdown keeps counting even on a display that lacks one of its texts.
void Timer::writeText(eng::Ref<eng::GameObject>& holder, const std::string& text) {
    if (auto* go = holder.get())
        if (auto* t = go->getComponent<eng::Text>())
            t->text = text;
}

void Timer::update() {
    auto& s = store();
    if (s.getString(keys::Free_Time) != values::Time || timedOut_)
        return;
    const int L = s.getInt(keys::Level_Number);
    // Levels count from 1 and the list from 0, so this range check must come before the
    // LevelTime[L - 1] access below.
    if (L < 1 || L > LevelTime.count()) {
        // A level the table does not know has no countdown; say so once, not every frame.
        if (!reported_ || reportedLevel_ != L) {
            reported_ = true;
            reportedLevel_ = L;
            log().error("Timer: LevelTime has no entry for level " + std::to_string(L));
        }
        return;
    }
    const float dt = engine().time().deltaTime();
    sec -= dt;
    sec2 += dt;
    spent_ += dt;

    int& minutes = LevelTime[L - 1];
    if (minutes == 0 && wholeSeconds(sec) == 0) {
        // Set before the call, so the next update returns early and the failure is requested once.
        timedOut_ = true;
        engine().guarded(*this, "update",
                         [this] { GamePlay::instance(engine())->failBecause(GamePlay::kTimeUp); });
    }
    // With minutes at 2 and sec at 0.98, the whole seconds are 0, so the display goes straight to
    // "01 : 59".
    if (wholeSeconds(sec) == 0 && minutes >= 1) {
        --minutes;
        spndTime = 1;
        sec = 59.0f;
        sec2 = 59.0f;
    }
    writeText(time, countdownText(minutes, sec));
    writeText(time2, spentText(spent_));
}

} // namespace game
