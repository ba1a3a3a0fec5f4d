// A power cut at any moment of a write: what the disk holds afterwards is what was flushed
// before it, and nothing later. A file system shim under SQLite keeps, for each file of the
// store, its content as of its last flush; at a chosen write the shim takes that flushed
// state as the disk after the cut. Reopened from it, the store must be sound and hold every
// value whose set had returned.
#include "engine/store/Settings.h"
#include "tests/engine/store/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>

using eng::Settings;
namespace fs = std::filesystem;

namespace {

struct Disk {
    std::string watched;                        // folder whose files are followed
    std::map<std::string, std::string> flushed; // path -> content at its last flush
    long writes = 0;
    long cutAt = -1; // the write during which power goes
    bool cut = false;
    std::map<std::string, std::string> afterCut; // the disk as the cut left it
    int acknowledged = 0;                        // the last value whose set returned
    int acknowledgedAtCut = 0;
};
Disk disk;
sqlite3_vfs* under = nullptr;

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool watched(const std::string& path) {
    return !disk.watched.empty() && path.rfind(disk.watched, 0) == 0 &&
           (path.ends_with("settings.db") || path.ends_with("settings.db-wal"));
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path; // null for a file that is not followed
};
sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int xClose(sqlite3_file* f) {
    File* p = reinterpret_cast<File*>(f);
    const int rc = p->real->pMethods->xClose(p->real);
    std::free(p->real);
    delete p->path;
    return rc;
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    File* p = reinterpret_cast<File*>(f);
    if (p->path && ++disk.writes == disk.cutAt && !disk.cut) {
        disk.cut = true;
        disk.afterCut = disk.flushed;
        disk.acknowledgedAtCut = disk.acknowledged;
    }
    return p->real->pMethods->xWrite(p->real, b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    File* p = reinterpret_cast<File*>(f);
    const int rc = p->real->pMethods->xSync(p->real, flags);
    if (rc == SQLITE_OK && p->path)
        disk.flushed[*p->path] = contentOf(*p->path);
    return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xLock(real(f), l);
}
int xUnlock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), i, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

const sqlite3_io_methods kMethods = {2,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* p = reinterpret_cast<File*>(f);
    p->base.pMethods = nullptr;
    p->real = static_cast<sqlite3_file*>(std::calloc(1, under->szOsFile));
    p->path = nullptr;
    const int rc = under->xOpen(under, name, p->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (p->real->pMethods)
            p->real->pMethods->xClose(p->real);
        std::free(p->real);
        return rc;
    }
    if (name && watched(name)) {
        p->path = new std::string(name);
        // A file made before (or flushed outside SQLite) is on the disk as it is now.
        if (!disk.flushed.count(name) && fs::exists(name))
            disk.flushed[name] = contentOf(name);
    }
    p->base.pMethods = &kMethods;
    return SQLITE_OK;
}
int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    disk.flushed.erase(name);
    return under->xDelete(vfs, name, syncDir);
}

sqlite3_vfs shim;

void installShim() {
    if (under)
        return;
    under = sqlite3_vfs_find(nullptr);
    shim = *under;
    shim.iVersion = 1;
    shim.zName = "powercut";
    shim.szOsFile = sizeof(File);
    shim.xOpen = xOpen;
    shim.xDelete = xDelete;
    sqlite3_vfs_register(&shim, 1);
}

TEST(SettingsPowerLoss, ACutAtAnyWriteKeepsEverySetThatReturned) {
    installShim();
    std::mt19937 random(20270101);
    int cuts = 0;
    for (int trial = 0; trial < 60; ++trial) {
        TempDir dir;
        disk = Disk{};
        disk.watched = dir.str();
        // A set writes a few times; the cut comes somewhere in the first 40 pairs of sets.
        disk.cutAt = std::uniform_int_distribution<long>(1, 120)(random);
        {
            eng::Log quiet;
            quiet.setPrinting(false);
            auto store = Settings::open(dir.str(), quiet);
            for (int i = 1; i <= 40 && !disk.cut; ++i) {
                // Two keys in two commits: the second may never lag the first by more than one.
                store->setInt("Game_coins", i);
                store->setInt("level_coins", i);
                disk.acknowledged = i;
            }
        }
        disk.watched.clear();
        if (!disk.cut)
            continue;
        ++cuts;
        SCOPED_TRACE("cut at write " + std::to_string(disk.cutAt));
        TempDir after;
        for (const auto& [path, bytes] : disk.afterCut)
            std::ofstream(after.path / fs::path(path).filename(), std::ios::binary) << bytes;
        eng::Log log;
        log.setPrinting(false);
        auto store = Settings::open(after.str(), log);
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0u) << "the store is sound";
        EXPECT_TRUE(store->persistent());
        const int coins = store->getInt("Game_coins");
        EXPECT_GE(coins, disk.acknowledgedAtCut) << "a set that returned was lost";
        EXPECT_LE(coins, disk.acknowledgedAtCut + 1);
        const int reward = store->getInt("level_coins");
        EXPECT_GE(reward, disk.acknowledgedAtCut);
        EXPECT_TRUE(reward == coins || reward == coins - 1) << coins << " " << reward;
    }
    EXPECT_GT(cuts, 30) << "most trials cut somewhere";
}

} // namespace
