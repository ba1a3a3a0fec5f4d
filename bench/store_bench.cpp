// Reads happen every frame from many components, so a get must stay far below a microsecond;
// a set waits for the disk and is only measured to know what a button press costs.
#include "engine/store/Settings.h"
#include "game/state/Keys.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdlib.h>

namespace {

// Opens a settings store in a temporary directory of its own and writes a value under each key in
// keys::all, so the get benchmarks look up keys that are present.
class TempStore {
  public:
    TempStore() {
        log_.setPrinting(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "ap-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it gets the string's own buffer. On
        // failure dir_ stays empty, and the destructor then removes nothing.
        if (mkdtemp(pattern.data()))
            dir_ = pattern;
        store_ = eng::Settings::open(dir_, log_);
        for (const auto& key : keys::all) {
            switch (key.type) {
            case eng::SettingType::Int:
                store_->setInt(key.name, 3);
                break;
            case eng::SettingType::Float:
                store_->setFloat(key.name, 0.5f);
                break;
            case eng::SettingType::String:
                store_->setString(key.name, "true");
                break;
            }
        }
    }
    ~TempStore() {
        // The store is released before its directory is deleted, so it is not left open over files
        // that are gone.
        store_.reset();
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ec);
    }
    eng::Settings& operator*() { return *store_; }

  private:
    // Declared before store_, which is opened with it, so the log outlives the store.
    eng::Log log_;
    std::string dir_;
    std::unique_ptr<eng::Settings> store_;
};

void BM_GetInt(benchmark::State& state) {
    TempStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).getInt(keys::car_two_level));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    TempStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).getString(keys::video_unlock));
}
BENCHMARK(BM_GetString);

void BM_SetInt(benchmark::State& state) {
    TempStore store;
    int coins = 0;
    // The value changes on each pass, so no set repeats the value written just before it.
    for (auto _ : state)
        (*store).setInt(keys::Game_coins, ++coins);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

} // namespace
