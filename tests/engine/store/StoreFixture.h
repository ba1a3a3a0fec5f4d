// A store in a fresh folder of its own, with a quiet log, and a way to change its file behind
// the store's back as another program (or a damaged disk) would.
#pragma once

#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "tests/engine/store/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

// Runs SQL on FILE through a connection of its own.
inline void exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override { log.setPrinting(false); }
    std::unique_ptr<eng::Settings> open() { return eng::Settings::open(dir.str(), log); }

    TempDir dir;
    eng::Log log;
};
