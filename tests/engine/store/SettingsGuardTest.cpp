// The store against what shares its folder: another copy of the game, a folder it may only
// read, things at its file name that are no store, a damaged store with rows still readable.
#include "engine/store/Settings.h"
#include "tests/engine/store/StoreFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using eng::LogLevel;
using eng::Settings;
namespace fs = std::filesystem;

namespace {

class SettingsGuardTest : public StoreFixture {
  protected:
    void save(int coins, int level) {
        eng::Log quiet;
        quiet.setPrinting(false);
        auto store = Settings::open(dir.str(), quiet);
        store->setInt("Game_coins", coins);
        store->setInt("Level_Number", level);
    }
};

// A second copy of the game (another process) on the same folder reads the save, says the
// game is already running, and writes nothing.
TEST_F(SettingsGuardTest, ASecondCopyRunsReadOnly) {
    save(500, 3);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = fork();
    if (first == 0) {
        eng::Log quiet;
        quiet.setPrinting(false);
        auto store = Settings::open(dir.str(), quiet);
        char c = store->persistent() ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    auto second = open();
    EXPECT_FALSE(second->persistent());
    EXPECT_TRUE(log.contains("already running")) << "the player is told";
    EXPECT_EQ(second->getInt("Game_coins"), 500);
    EXPECT_EQ(second->getInt("Level_Number"), 3);
    second->setInt("Game_coins", 1);
    second.reset();
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);

    // With the first copy gone the folder is free again, and the read-only copy wrote nothing.
    log.clear();
    auto after = open();
    EXPECT_TRUE(after->persistent());
    EXPECT_EQ(after->getInt("Game_coins"), 500);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

// A credit adds to what the file holds, not to a value read earlier: a change made meanwhile
// by anyone else (the sqlite3 shell, say) is not written over.
TEST_F(SettingsGuardTest, ACreditIsAddedToTheStoredValue) {
    auto store = open();
    store->setInt("Game_coins", 100);
    exec(dir.db(), "UPDATE settings SET value = 600 WHERE key = 'Game_coins'");
    EXPECT_EQ(store->addInt("Game_coins", 1000, 0, INT32_MAX), 1600);
    EXPECT_EQ(store->getInt("Game_coins"), 1600);
    EXPECT_EQ(store->addInt("Game_coins", INT32_MAX, 0, INT32_MAX), INT32_MAX) << "no wrap";
    EXPECT_EQ(store->addInt("New_key", 5, 0, 10), 5) << "absent counts as 0";
    store.reset();
    EXPECT_EQ(open()->getInt("Game_coins"), INT32_MAX);
}

// A folder the game may not write, holding a save: the save is read and the player told that
// changes will not be saved. Root ignores permissions, so the store runs in a child that has
// given root up.
TEST_F(SettingsGuardTest, AReadOnlyFolderStillLoadsTheSave) {
    save(5000, 3);
    {
        // A save left by a kill still has its journal beside it, holding the last values.
        eng::Log quiet;
        quiet.setPrinting(false);
        auto store = Settings::open(dir.str(), quiet);
        store->setInt("Game_coins", 5000);
    }
    chmod(dir.path.c_str(), 0555);
    chmod(dir.db().c_str(), 0444);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        if (access(dir.str().c_str(), W_OK) == 0)
            _exit(11); // permissions do not bind this user
        eng::Log childLog;
        childLog.setPrinting(false);
        auto store = Settings::open(dir.str(), childLog);
        if (store->persistent())
            _exit(1);
        if (store->getInt("Game_coins") != 5000 || store->getInt("Level_Number") != 3)
            _exit(2);
        if (!childLog.contains("will not be saved") || !childLog.contains("read-only"))
            _exit(3);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 11)
        GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: writable, 2: values lost, 3: not said, 10: no setuid";
    EXPECT_EQ(fs::directory_iterator(dir.path)->path().filename(), "settings.db");
}

// A FIFO would block the open for ever; a folder is no store either.
TEST_F(SettingsGuardTest, SomethingThatIsNotARegularFileIsSetAsideAtOnce) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round == 1 ? "fifo" : "folder");
        if (round == 1)
            ASSERT_EQ(mkfifo(dir.db().c_str(), 0600), 0);
        else
            fs::create_directory(dir.db());
        log.clear();
        const auto started = std::chrono::steady_clock::now();
        auto store = open();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(log.contains("not a regular file"));
        const fs::path aside = dir.db().string() + ".corrupt-" + std::to_string(round);
        EXPECT_EQ(round == 1 ? fs::is_fifo(aside) : fs::is_directory(aside), true);
        store->setInt("Level_Number", round);
        store.reset();
        EXPECT_EQ(open()->getInt("Level_Number"), round);
        fs::remove(dir.db());
    }
}

// One bad page loses its own rows, not the save: the rest reach the fresh store.
TEST_F(SettingsGuardTest, ReadableRowsOfADamagedStoreAreSalvaged) {
    {
        eng::Log quiet;
        quiet.setPrinting(false);
        auto store = Settings::open(dir.str(), quiet);
        for (int i = 0; i < 300; ++i)
            store->setString("key" + std::to_string(1000 + i), std::string(200, 'a' + i % 26));
        store->setInt("Game_coins", 5000);
    }
    std::string bytes = [&] {
        std::ifstream in(dir.db(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_GT(bytes.size(), 40000u);
    for (std::size_t i = 16384; i < 20480; ++i) // one leaf page in the middle
        bytes[i] = static_cast<char>(0xA5);
    std::ofstream(dir.db(), std::ios::binary | std::ios::trunc) << bytes;

    auto store = open();
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(log.contains("damaged"));
    const auto rows = store->entries();
    EXPECT_GT(rows.size(), 200u) << "most rows are readable";
    EXPECT_LT(rows.size(), 301u);
    for (const auto& e : rows) {
        if (e.key == "Game_coins")
            continue;
        const int i = std::stoi(e.key.substr(3)) - 1000;
        EXPECT_EQ(e.stringValue, std::string(200, static_cast<char>('a' + i % 26))) << e.key;
    }
    store.reset();
    EXPECT_EQ(open()->entries().size(), rows.size()) << "salvaged rows are stored, not only read";
}

} // namespace
