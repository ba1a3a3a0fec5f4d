/*
 * Checks how flags, typed settings and per-vehicle progress keys are read, written and repaired,
 * using a settings store held in memory. The fixture gives each test its own store and log, so
 * nothing written by one test reaches the next. Larger sets of values run as tables: a row goes in
 * through the function under test and comes back out through the store's own getters. Rows usually
 * share the fixture's store, but the clamping test makes a new one per row because it counts
 * entries.
 */
#include "game/state/Prefs.h"
#include "game/state/KeyRanges.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <climits>

using eng::Settings;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    // Messages are still recorded with printing off; the clamping test counts its warnings that
    // way.
    void SetUp() override { log.setPrinting(false); }
    eng::Log log;
    // Members are initialised in the order they are declared, so log must stay above the store
    // that is built with it.
    std::unique_ptr<Settings> store = Settings::inMemory(log);
};

TEST_F(PrefsTest, OnlyTheExactStringTrueIsTrue) {
    EXPECT_FALSE(game::isTrue(*store, keys::rate_us)) << "absent";
    const std::pair<const char*, bool> cases[] = {
        {"true", true},   {"false", false}, {"TRUE", false}, {"True", false},
        {" true", false}, {"true ", false}, {"1", false},    {"", false},
    };
    for (const auto& [text, expected] : cases) {
        // Each round overwrites the same key. Since "true" comes first, a write that failed to
        // replace it would show up in the very next row.
        store->setString(keys::rate_us, text);
        EXPECT_EQ(game::isTrue(*store, keys::rate_us), expected) << "'" << text << "'";
    }
    store->setInt(keys::rate_us, 1);
    EXPECT_FALSE(game::isTrue(*store, keys::rate_us)) << "an integer is not a flag";

    game::setFlag(*store, keys::video_unlock, true);
    // The stored form matters, not just the meaning: isTrue takes nothing but the string "true",
    // so a flag written as an integer would read as off.
    EXPECT_EQ(store->getString(keys::video_unlock), "true");
    game::setFlag(*store, keys::video_unlock, false);
    EXPECT_EQ(store->getString(keys::video_unlock), "false");
}

// Names are matched with their case and the numbers are 1 and 2. Anything else gives a null
// pointer rather than an empty string, so a caller has to test the result before using it as a
// key.
TEST(ProgressKey, NamesTheKeyOfEachVehicleAndNothingElse) {
    EXPECT_STREQ(game::progressKey("car", 1), "car_one_level");
    EXPECT_STREQ(game::progressKey("car", 2), "car_two_level");
    EXPECT_STREQ(game::progressKey("bike", 1), "bike_one_level");
    EXPECT_STREQ(game::progressKey("bike", 2), "bike_two_level");
    EXPECT_EQ(game::progressKey("car", 0), nullptr);
    EXPECT_EQ(game::progressKey("bike", 3), nullptr);
    EXPECT_EQ(game::progressKey("store", 1), nullptr);
    EXPECT_EQ(game::progressKey("Car", 1), nullptr);
    EXPECT_EQ(game::progressKey("", 1), nullptr);
}

TEST_F(PrefsTest, SetTypedWritesTheKeysOwnType) {
    struct Good {
        const char* key;
        const char* text;
        // A lambda that captures nothing converts to this plain function pointer, which lets each
        // row bring the getter that fits its key.
        void (*check)(const Settings&);
    };
    // Rows run in order on one store, so later ones replace earlier ones: Game_coins goes from 0
    // to 30000. They also mark the edges of what is accepted, such as a leading plus, INT_MAX, an
    // empty Mode and a float with an exponent.
    const Good cases[] = {
        {"Level_Number", "3", [](const Settings& s) { EXPECT_EQ(s.getInt("Level_Number"), 3); }},
        {"Game_coins", "0", [](const Settings& s) { EXPECT_EQ(s.getInt("Game_coins"), 0); }},
        {"car_two_level", "6", [](const Settings& s) { EXPECT_EQ(s.getInt("car_two_level"), 6); }},
        // Above what the game reaches, but its own rules open every level for it.
        {"bike_one_level", "7",
         [](const Settings& s) { EXPECT_EQ(s.getInt("bike_one_level"), 7); }},
        {"Bike_number", "4", [](const Settings& s) { EXPECT_EQ(s.getInt("Bike_number"), 4); }},
        {"Game_coins", "+30000",
         [](const Settings& s) { EXPECT_EQ(s.getInt("Game_coins"), 30000); }},
        {"level_coins", "2147483647",
         [](const Settings& s) { EXPECT_EQ(s.getInt("level_coins"), INT_MAX); }},
        {"Mode", "car", [](const Settings& s) { EXPECT_EQ(s.getString("Mode"), "car"); }},
        {"Mode", "", [](const Settings& s) { EXPECT_EQ(s.getString("Mode"), ""); }},
        {"Free_Time", "back",
         [](const Settings& s) { EXPECT_EQ(s.getString("Free_Time"), "back"); }},
        {"rate_us", "false", [](const Settings& s) { EXPECT_EQ(s.getString("rate_us"), "false"); }},
        {"TiltAdjustValue", "-0.25",
         [](const Settings& s) { EXPECT_EQ(s.getFloat("TiltAdjustValue"), -0.25f); }},
        {"TiltAdjustValue", "2",
         [](const Settings& s) { EXPECT_EQ(s.getFloat("TiltAdjustValue"), 2.0f); }},
        {"TiltAdjustValue", "1e-3",
         [](const Settings& s) { EXPECT_EQ(s.getFloat("TiltAdjustValue"), 1e-3f); }},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        std::string error;
        EXPECT_TRUE(game::setTyped(*store, c.key, c.text, error));
        EXPECT_EQ(error, "");
        c.check(*store);
    }
}

TEST_F(PrefsTest, SetTypedRejectsBadValuesAndWritesNothing) {
    // The refusals fall into groups: a key that is unknown or differs in case, text that is not a
    // number from end to end, a number too big for its type, and a number or word outside the
    // key's own range. -2147483649 is one below the smallest int, and 1e40 is beyond a float's
    // maximum of about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"Unknown_key", "1"},
        {"level_number", "1"},
        {"Level_Number", "3.5"},
        {"Level_Number", "abc"},
        {"Level_Number", ""},
        {"Level_Number", " 3"},
        {"Level_Number", "3 "},
        {"Level_Number", "0x10"},
        {"Level_Number", "99999999999"},
        {"Level_Number", "-2147483649"},
        {"Level_Number", "+-3"},
        // Values the game itself never writes.
        {"Level_Number", "0"},
        {"Level_Number", "-5"},
        {"Level_Number", "7"},
        {"Level_Number", "99"},
        {"Car_number", "77"},
        {"Bike_number", "5"},
        {"Game_coins", "-5"},
        {"car_one_level", "-1"},
        {"Free_Time", "xyz"},
        {"Mode", "Car"},
        {"video_unlock", "1"},
        {"TiltAdjustValue", "nan"},
        {"TiltAdjustValue", "inf"},
        {"TiltAdjustValue", "1e40"},
        {"TiltAdjustValue", "abc"},
        {"TiltAdjustValue", ""},
        {"TiltAdjustValue", "0.5x"},
    };
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(std::string(key) + "=" + text);
        std::string error;
        EXPECT_FALSE(game::setTyped(*store, key, text, error));
        EXPECT_NE(error.find(key), std::string::npos) << error;
    }
    // One check after the loop is enough, since the rows share a store and a write by any of them
    // would leave an entry behind.
    EXPECT_TRUE(store->entries().empty());
}

// A store edited by hand, or written by an older build: what no reader can take is brought
// back into range at start; what the game's own rules already handle is left alone.
TEST_F(PrefsTest, StoredValuesOutOfRangeAreClamped) {
    struct Stored {
        const char* key;
        int stored;
        int after;
    };
    // Level_Number is held to 1 to 6, so -5 becomes 1 and 99 becomes 6, while negative coins and
    // progress rise to 0. Car_number 77 stays as it is here, although setTyped refuses that same
    // value.
    const Stored cases[] = {
        {"Level_Number", -5, 1}, {"Level_Number", 0, 1},   {"Level_Number", 99, 6},
        {"Level_Number", 4, 4},  {"Game_coins", -100, 0},  {"Game_coins", 5000, 5000},
        {"level_coins", -1, 0},  {"car_one_level", -3, 0}, {"bike_one_level", 7, 7},
        {"Car_number", 77, 77},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        auto stored = Settings::inMemory(log);
        stored->setInt(c.key, c.stored);
        // The log is shared by the rows, so without this the warnings of earlier rows would be
        // counted again.
        log.clear();
        game::clampStoredValues(*stored, log);
        EXPECT_EQ(stored->getInt(c.key), c.after);
        EXPECT_EQ(log.count(eng::LogLevel::Warning), c.stored == c.after ? 0u : 1u);
        EXPECT_EQ(stored->entries().size(), 1u) << "absent keys stay absent";
    }
}

} // namespace
