// HelpCard: the card that shows how to drive. It opens by itself on the first level of each
// vehicle class until the player has closed it once (the class's flag in the settings store
// says so), and the "?" of the pause panel opens it again at any time. It lists the keys of
// the keyboard (left out where the device has a tilt sensor, as a phone does), or the pad's
// buttons while a pad is plugged in, and the on-screen controls of the steering scheme in
// use, read when it opens (and again when a pad comes or goes while it is up). The game stands still
// while the card is up: it holds the time scale at 0 and gives it back on close, unless the
// pause panel is waiting underneath. Close takes the card's button, Return or Escape.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class HelpCard : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> card; // shown while open
    eng::Ref<eng::Text> title;
    eng::Ref<eng::GameObject> keyboardColumn;
    eng::Ref<eng::Text> keyboardHeading; // the column's title: the keyboard or the pad
    eng::Ref<eng::Text> keyboardText;
    eng::Ref<eng::Text> screenText;

    enum class Scheme { Wheel, Tilt, Buttons };

    static void describe(eng::Describe<HelpCard>& d);
    void start() override;
    void update() override;

    void Show();
    void Close();
    bool isOpen() const;

    // The store key that remembers the card was seen, for "car" or "bike"; null otherwise.
    static const char* seenKey(const std::string& mode);
    // The card's lines for a class ("car" or "bike") and a steering scheme.
    static std::string keyboardLines(const std::string& mode, Scheme scheme);
    static std::string screenLines(const std::string& mode, Scheme scheme);
    static std::string padLines(const std::string& mode);

  private:
    bool resumeOnClose_ = false;
    bool padShown_ = false; // the column lists the pad's buttons
    Scheme currentScheme() const;
    void fill();
};

} // namespace game
