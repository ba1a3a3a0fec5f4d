/*
 * Checks that the settings store returns what was written, both directly and after its SQLite file
 * has been closed and opened again. Values have one of three types, and reading a key as another
 * type gives the default. Tests write through the store, reopen it where the file itself matters,
 * and read back. One test goes past the store and works on the table with SQLite directly. The log
 * is shared by all stores of a test, so its counts cover everything that happened before.
 */
#include "engine/store/Settings.h"
#include "tests/engine/store/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

using eng::LogLevel;
using eng::Settings;
using eng::SettingType;

namespace {

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.setPrinting(false);
        // The check for persistence matters: with a store held only in memory, the tests would say
        // nothing about the file.
        store = Settings::open(dir.str(), log);
        ASSERT_TRUE(store->persistent());
    }
    void reopen() {
        // The old store must be closed first. With the assignment alone, the new one would be
        // opened while the old one still held the same file.
        store.reset();
        store = Settings::open(dir.str(), log);
        ASSERT_TRUE(store->persistent());
    }

    // Members are destroyed in reverse order, so the store goes first, while the log it was given
    // and the directory of its file still exist. Keep it last.
    TempDir dir;
    eng::Log log;
    std::unique_ptr<Settings> store;
};

TEST_F(SettingsTest, AbsentKeysReadAsDefaultsInFileAndMemory) {
    auto memory = Settings::inMemory(log);
    // A store in memory must answer just like one with a file; only the path and the persistent
    // flag differ.
    for (Settings* s : {store.get(), memory.get()}) {
        EXPECT_EQ(s->getInt("Level_Number"), 0);
        EXPECT_EQ(s->getFloat("TiltAdjustValue"), 0.0f);
        EXPECT_EQ(s->getString("Mode"), "");
        EXPECT_TRUE(s->entries().empty());
    }
    EXPECT_EQ(store->path(), dir.db().string());
    EXPECT_FALSE(memory->persistent());
    EXPECT_EQ(memory->path(), "");
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(SettingsTest, WritingAnotherTypeReplacesTheValue) {
    store->setInt("Mode", 5);
    store->setString("Mode", "five");
    // The first pass reads the values just written and then reopens, so the second reads them from
    // the file. The number is gone, not hidden: there is one entry, and the text is not converted
    // when read as a number.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before reopening" : "after reopening");
        EXPECT_EQ(store->getInt("Mode"), 0);
        EXPECT_EQ(store->getFloat("Mode"), 0.0f);
        EXPECT_EQ(store->getString("Mode"), "five");
        const auto all = store->entries();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].type, SettingType::String);
        reopen();
    }
    store->setFloat("Mode", 2.5f);
    reopen();
    EXPECT_EQ(store->getString("Mode"), "");
    EXPECT_EQ(store->getFloat("Mode"), 2.5f);
}

TEST_F(SettingsTest, AnyStringRoundTripsAsKeyAndAsValue) {
    // Quotes, statement fragments and placeholders must be kept as text and never take effect as
    // SQL. The other cases cover control characters, bytes that are not UTF-8 and a length of
    // 100000.
    const std::string cases[] = {
        "",
        "it's \"quoted\"",
        "a; DROP TABLE settings; --",
        "'); DELETE FROM settings; --",
        "?1 :key @x $y %s %n",
        "Caf\u00e9 \u2708 \u7a7a\u6e2f \U0001F697",
        "\x01\x7f\x80\xfe\xff not utf-8",
        "line\nbreak\ttab\r",
        std::string(100000, 'x'),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each string is used once as a value and once as a key. None of them equals a name such
        // as value0, so nine cases give 18 separate entries.
        store->setString("value" + std::to_string(i), cases[i]);
        store->setString(cases[i], "as key");
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE("case " + std::to_string(i) + (pass ? " after reopening" : ""));
            EXPECT_EQ(store->getString("value" + std::to_string(i)), cases[i]);
            EXPECT_EQ(store->getString(cases[i]), "as key");
        }
        EXPECT_EQ(store->entries().size(), 2 * std::size(cases));
        reopen();
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(SettingsTest, NumbersRoundTripExactly) {
    // These include both zeros, the largest and smallest normal values, a denormal and the
    // infinities, where a detour through rounded text would lose bits.
    const float floats[] = {
        0.1f,     1.0f / 3.0f, -0.0f,   0.0f,
        FLT_MAX,  -FLT_MAX,    FLT_MIN, std::numeric_limits<float>::denorm_min(),
        INFINITY, -INFINITY};
    const int ints[] = {INT_MIN, -1, 0, 30000, INT_MAX};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        store->setFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i)
        store->setInt("i" + std::to_string(i), ints[i]);
    store->setFloat("nan", NAN);
    reopen();
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Comparing the bits tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << floats[i];
    }
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->getInt("i" + std::to_string(i)), ints[i]);
    // NaN is unequal to itself and so needs a check of its own; its exact bits are not compared.
    // SQLite turns a NaN bound as a double into NULL, which makes it a special case for storage
    // too.
    EXPECT_TRUE(std::isnan(store->getFloat("nan")));
}

TEST_F(SettingsTest, EntriesListEveryKeySortedWithItsType) {
    store->setString("b", "bee");
    store->setFloat("a", 0.5f);
    store->setInt("B", 7);
    store->setInt("_", -2);
    // Keys sort by character code: B is 66, _ is 95, a is 97 and b is 98. An order that ignores
    // case would put a first, and the order of writing would put b first. B and b are different
    // keys.
    const auto all = store->entries();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].key, "B");
    EXPECT_EQ(all[0].type, SettingType::Int);
    EXPECT_EQ(all[0].intValue, 7);
    EXPECT_EQ(all[1].key, "_");
    EXPECT_EQ(all[1].intValue, -2);
    EXPECT_EQ(all[2].key, "a");
    EXPECT_EQ(all[2].type, SettingType::Float);
    EXPECT_EQ(all[2].floatValue, 0.5f);
    EXPECT_EQ(all[3].key, "b");
    EXPECT_EQ(all[3].type, SettingType::String);
    EXPECT_EQ(all[3].stringValue, "bee");
}

// The file is meant to be read and fixed by hand with the sqlite3 shell: plain rows out,
// and rows typed in by hand load as long as their value fits their type.
TEST_F(SettingsTest, FileHoldsPlainRowsBothWays) {
    store->setInt("Car_number", 2);
    store->setFloat("TiltAdjustValue", 0.25f);
    store->setString("Mode", "car");
    // Closes the store so that the file is read below through a connection of its own.
    store.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // typeof gives the storage class SQLite really used, so the test sees that an int is kept as
    // an integer and a float as a real, not as text.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), value FROM settings ORDER BY key",
                           -1, &st, nullptr),
        SQLITE_OK);
    std::string rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 4; ++c)
            rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + "|";
        rows += "\n";
    }
    // A connection with an open statement cannot be closed by sqlite3_close, so the statement has
    // to go first.
    sqlite3_finalize(st);
    EXPECT_EQ(rows, "Car_number|int|integer|2|\nMode|string|text|car|\n"
                    "TiltAdjustValue|float|real|0.25|\n");

    // The first two rows fit, since a whole number is accepted for a float. The third is too large
    // for an int and is read as INT_MAX; the fourth is text under the type int and is read as 0.
    const char* edits = "INSERT OR REPLACE INTO settings VALUES('Level_Number', 'int', 3);"
                        "INSERT OR REPLACE INTO settings VALUES('TiltAdjustValue', 'float', 1);"
                        "INSERT OR REPLACE INTO settings VALUES('Game_coins', 'int', 99999999999);"
                        "INSERT OR REPLACE INTO settings VALUES('Bike_number', 'int', 'two');";
    ASSERT_EQ(sqlite3_exec(db, edits, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    reopen();
    EXPECT_EQ(store->getInt("Level_Number"), 3);
    EXPECT_EQ(store->getFloat("TiltAdjustValue"), 1.0f);
    EXPECT_EQ(store->getInt("Game_coins"), INT_MAX);
    EXPECT_EQ(store->getInt("Bike_number"), 0);
    EXPECT_EQ(store->getString("Mode"), "car");
    // Two of the four edited rows do not fit their type, and they count as warnings, not errors:
    // the rest of the file stays usable.
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

} // namespace
