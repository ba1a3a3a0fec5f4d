// Hostile template folders: a load ends quickly with one error, however the files nest.
#include "engine/core/Engine.h"
#include "engine/scene/SceneFiles.h"
#include "tests/engine/scene/SceneTestTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder with scenes and templates inside, and an engine that
// prints nothing and knows the test component types; the folder goes when the test ends.
class TemplateLimitsTest : public ::testing::Test {
  protected:
    TemplateLimitsTest() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // real path is read back from that same string.
        std::string pattern = (fs::temp_directory_path() / "ap-scene-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        engine.log().setPrinting(false);
        scenetest::registerTypes(engine.registry());
    }
    ~TemplateLimitsTest() override {
        // With an error code, remove_all reports a failed removal there instead of throwing a
        // filesystem error out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const fs::path& file, const std::string& text) {
        std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
    }
    // T<i> holds USES copies of T<i+1>; the last one is a single object.
    void chain(int files, int uses) {
        // With 3 files and 2 uses, T0 names T1 twice, T1 names T2 twice and T2 has no children, so
        // the scene expands to 1 + 2 + 4 = 7 objects.
        for (int i = 0; i < files; ++i) {
            std::string children;
            for (int u = 0; u < uses && i + 1 < files; ++u)
                children +=
                    std::string(u ? "," : "") + "{\"use\": \"$T" + std::to_string(i + 1) + "\"}";
            write("templates/T" + std::to_string(i) + ".json",
                  "{\"object\": {\"name\": \"N\", \"children\": [" + children + "]}}");
        }
        write("scenes/S.json", "{\"objects\": [{\"use\": \"$T0\"}]}");
    }

    fs::path dir;
    eng::Engine engine;
};

TEST_F(TemplateLimitsTest, TemplateChainsAndDoublingsEndWithOneError) {
    struct Case {
        int files;
        int uses;
        bool loads;
        const char* reason;
    };
    // Each failing case is aimed at one limit. 3000 files used once nest too deep with few
    // objects, while 27 files used twice stay under 32 deep but would expand to 2^27 - 1, about
    // 134 million, objects. The 15-file case makes 32767 objects, 65534 when counted twice, which
    // is still below 200000.
    const Case cases[] = {
        {30, 1, true, ""},
        {3000, 1, false, "more than 32 deep"},
        {15, 2, true, ""}, // 2^15 - 1 objects, each counted where it is staged and stored
        {27, 2, false, "more than 200000 objects in one load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.files) + " files, each using the next " +
                     std::to_string(c.uses) + " times");
        // A new engine for each case starts the error count at zero, so the count of one below
        // belongs to this load alone.
        eng::Engine fresh;
        fresh.log().setPrinting(false);
        scenetest::registerTypes(fresh.registry());
        chain(c.files, c.uses);
        eng::SceneFiles files(dir.string());
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(files.loadScene(fresh, "S"), c.loads);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        if (!c.loads) {
            EXPECT_EQ(fresh.log().count(eng::LogLevel::Error), 1u);
            EXPECT_NE(files.lastError().find(c.reason), std::string::npos) << files.lastError();
        }
        // Empties the folder so that the next case finds only the files its own chain writes.
        fs::remove_all(dir / "templates");
        fs::create_directories(dir / "templates");
    }
}

// Told to stop (the process was asked to end), a load in progress gives up at once.
TEST_F(TemplateLimitsTest, ALoadThatIsToldToStopEndsAtOnce) {
    // The same chain loads in the test above, so the failure here comes from the stop check and
    // not from a limit.
    chain(15, 2);
    eng::SceneFiles files(dir.string());
    int asked = 0;
    // Answers no twice and yes on the third call; the counter is captured by reference so the test
    // can read it after the load.
    files.setStopCheck([&asked] { return ++asked >= 3; });
    EXPECT_FALSE(files.loadScene(engine, "S"));
    EXPECT_NE(files.lastError().find("the load was stopped"), std::string::npos)
        << files.lastError();
    EXPECT_EQ(asked, 3) << "asked until it said stop, and not again";
    EXPECT_EQ(engine.log().count(eng::LogLevel::Error), 1u);
}

} // namespace
