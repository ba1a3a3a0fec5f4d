/*
 * Turns a walk through the game into command text. The basic methods each append one command line,
 * and the menu walks are chains of clicks and waits on top of them. Nothing runs here, so the
 * order of calls is the order of the commands. The walks pick up where the last one ended: toModes
 * first, then timedLevel or freePlay.
 */
#include "Script.h"

#include "GameSession.h"
#include "Vehicle.h"

#include <sstream>

namespace e2e {

namespace {

// Enough for a panel to switch and a press to be let go of.
constexpr double kBreath = 0.15;
constexpr double kSplashTimeout = 10.0;

// Default stream formatting drops trailing zeros and keeps six significant digits: 320.0 becomes
// "320", 0.15 stays "0.15".
std::string number(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

} // namespace

Script& Script::line(const std::string& text) {
    text_ += text;
    text_ += '\n';
    return *this;
}

Script& Script::wait(double seconds) {
    return line("wait " + number(seconds));
}

Script& Script::click(const std::string& op, const std::string& arg) {
    line("click-bound " + op + (arg.empty() ? "" : " " + arg));
    return wait(kBreath);
}

Script& Script::waitScene(const std::string& name, double timeout) {
    return line("wait-until scene " + name + " timeout " + number(timeout));
}

Script& Script::waitActive(const std::string& path, double timeout) {
    return line("wait-until active " + path + " timeout " + number(timeout));
}

Script& Script::waitInactive(const std::string& path, double timeout) {
    return line("wait-until inactive " + path + " timeout " + number(timeout));
}

Script& Script::dump(const std::string& name) {
    return line("dump-state " + name + ".json");
}

Script& Script::key(const std::string& name, bool down) {
    return line("key " + name + (down ? " down" : " up"));
}

Script& Script::autopilot(bool on) {
    return line(on ? "autopilot on" : "autopilot off");
}

Script& Script::include(const std::string& scriptName) {
    line("# " + scriptName);
    text_ += readText(scriptFile(scriptName));
    // Without this newline the next command would join the file's last line.
    if (!text_.empty() && text_.back() != '\n')
        text_ += '\n';
    return *this;
}

Script& Script::quit() {
    return line("quit");
}

Script& Script::toModes(const Vehicle& v, bool buy) {
    const std::string cls = v.mode;
    waitInactive("Canvas/Game_Splsh", kSplashTimeout);
    click("MenuPlay_function", "play");
    // The class screen shows the cars' card first; the motorbikes' is one page on.
    if (cls == "bike")
        click("Right");
    click("VehicleSelection_function", cls);
    // The second vehicle is one page on in the showroom too, so motorbike 2 takes two Right taps
    // in all, one on each screen.
    if (v.number == 2)
        click("Right");
    if (buy) {
        click(v.selectOp, "4"); // the price tag over the locked vehicle
        click("Buy_Coins", "buy");
    }
    // After a purchase the same operation is tapped again, now with the vehicle's number: "4",
    // then "2".
    return click(v.selectOp, std::to_string(v.number));
}

Script& Script::timedLevel(int level) {
    click("Modes_Selection", "time");
    click("LevelPlay_function", std::to_string(level));
    return click("Selectoin");
}

Script& Script::freePlay() {
    return click("Modes_Selection", "free");
}

} // namespace e2e
