// Costs of the saved-values store: a flush of a typical batch of changes, and a read.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/SavedValues.h"

namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "bl-saved-values-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string key = "upgrade_";
        key += std::to_string(i);
        out.push_back(key);
    }
    return out;
}

// Every iteration changes the same 100 keys and flushes them in one transaction, synced to disk.
void BM_FlushOf100ChangedKeys(benchmark::State& state) {
    TempDir dir;
    auto store = bl::SavedValues::open(dir.path());
    const auto names = keys(100);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& key : names) store->setInt(key, round);
        store->flush();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FlushOf100ChangedKeys)->Unit(benchmark::kMillisecond);

// A read among 1000 loaded keys, as game code does when it checks a setting.
void BM_ReadOfAKey(benchmark::State& state) {
    TempDir dir;
    const auto names = keys(1000);
    {
        auto seed = bl::SavedValues::open(dir.path());
        for (size_t i = 0; i < names.size(); ++i) seed->setInt(names[i], static_cast<int>(i));
        seed->flush();
    }
    auto store = bl::SavedValues::open(dir.path());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(names[i]));
        i = (i + 7) % names.size();
    }
}
BENCHMARK(BM_ReadOfAKey);

// Opening checks the whole file and loads every row; this is the cost at the start of a run.
void BM_OpenOf1000Keys(benchmark::State& state) {
    TempDir dir;
    {
        auto seed = bl::SavedValues::open(dir.path());
        for (const auto& key : keys(1000)) seed->setString(key, "value of " + key);
        seed->flush();
    }
    for (auto _ : state) benchmark::DoNotOptimize(bl::SavedValues::open(dir.path()));
}
BENCHMARK(BM_OpenOf1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
