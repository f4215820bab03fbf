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
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace testsupport {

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
    // A warning or worse that mentions `text` (information lines, such as what the renderer
    // chose at start, do not count).
    bool ContainsProblem(const std::string& text) const {
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_types[i] != engine::LogType::Info && m_lines[i].find(text) != std::string::npos)
                return true;
        return false;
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
        if (m_dataDir.empty()) m_dataDir = m_ownDataDir.emplace("data").Path();
        engine::EngineConfig cfg;
        cfg.dataPath = m_dataDir;
        cfg.assetRoots = AssetRoots();
        cfg.seed = seed;
        cfg.backend = std::move(backend);
        Configure(cfg);
        m_engine = std::make_unique<engine::Engine>(std::move(cfg));
    }
    // A fixture's own backend or engine options, applied at every start.
    virtual void Configure(engine::EngineConfig& /*config*/) {}

    engine::Engine& Engine() { return *m_engine; }
    engine::World& World() { return m_engine->GetWorld(); }
    void RunFrames(int n) { m_engine->Run(n); }
    const std::filesystem::path& DataDir() const { return m_dataDir; }

    LogCapture log;
    // The fresh data folder made at the first start, unless a test named one of its own; it goes
    // after the engine.
    std::optional<TempDir> m_ownDataDir;
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace testsupport
