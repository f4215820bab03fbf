// Fixture for tests that run through the engine: a headless engine with a fresh data folder, the
// game's assets, a fixed seed and a fixed 1/60 s per frame, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testsupport {

// One folder per build tree, so that two builds (a sanitizer build beside a plain one, or two
// checkouts) running the same test at the same time never share its data folder.
inline std::string BuildTag() {
#ifdef DOUBLEDROP_TEST_ASSETS_DIR
    const std::string tree = DOUBLEDROP_TEST_ASSETS_DIR;
#else
    const std::string tree = "default";
#endif
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>{}(tree));
    return hex;
}

inline std::filesystem::path FreshTempDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = tag;
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    auto dir = std::filesystem::temp_directory_path() / "doubledrop-tests" / BuildTag() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The assets the game ships (source) and those the build generates.
inline std::vector<std::filesystem::path> AssetRoots() {
    std::vector<std::filesystem::path> roots;
    const char* built = std::getenv("DOUBLEDROP_ASSETS_DIR");
    const char* src = std::getenv("DOUBLEDROP_SOURCE_DIR");
#ifdef DOUBLEDROP_TEST_ASSETS_DIR
    if (!built) built = DOUBLEDROP_TEST_ASSETS_DIR;
    if (!src) src = DOUBLEDROP_TEST_SOURCE_DIR;
#endif
    if (built) roots.emplace_back(built);
    if (src) roots.emplace_back(std::filesystem::path(src) / "assets");
    return roots;
}

// Collects every log line while alive.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEcho(false);
        m_id = engine::Log::AddListener(
            [this](const std::string& m, const std::string& trace, engine::LogType t) {
                m_lines.push_back(m);
                m_traces.push_back(trace);
                m_types.push_back(t);
            });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(m_id);
        engine::Log::SetEcho(true);
    }
    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Contains(const std::string& text) const {
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    // The stack trace logged with the first line that contains `text` (empty when none).
    std::string TraceOf(const std::string& text) const {
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].find(text) != std::string::npos) return m_traces[i];
        return {};
    }
    void Clear() {
        m_lines.clear();
        m_traces.clear();
        m_types.clear();
    }

private:
    int m_id = 0;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_traces;
    std::vector<engine::LogType> m_types;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { m_engine.reset(); }

    // (Re)starts the engine on the same data folder: a second start of the game. Headless at a
    // fixed 1/60 s unless another backend is given.
    void StartEngine(std::uint32_t seed = 1, std::unique_ptr<engine::Backend> backend = nullptr) {
        m_engine.reset();
        if (m_dataDir.empty()) m_dataDir = FreshTempDir("data");
        engine::EngineConfig cfg;
        cfg.dataPath = m_dataDir;
        cfg.assetRoots = AssetRoots();
        cfg.seed = seed;
        cfg.backend = std::move(backend);
        m_engine = std::make_unique<engine::Engine>(std::move(cfg));
    }

    engine::Engine& Engine() { return *m_engine; }
    engine::World& World() { return m_engine->GetWorld(); }
    void RunFrames(int n) { m_engine->Run(n); }
    const std::filesystem::path& DataDir() const { return m_dataDir; }

    LogCapture log;
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace testsupport
