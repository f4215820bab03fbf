#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr double kMaxFrameSeconds = 0.1;
// While paused the loop wakes this often (or on an event) to redraw and to look at the focus.
constexpr double kSuspendedWait = 0.25;

// By index: a module may be added while the others run (the tween manager, on first use from a
// UI event), and the vector may grow under the loop.
template <class F>
void ForEachModule(std::vector<std::unique_ptr<EngineModule>>& modules, F&& f) {
    for (std::size_t i = 0; i < modules.size(); ++i)
        f(*modules[i]);
}
}  // namespace

Engine::Engine(EngineConfig config)
    : m_writer(std::make_unique<FileWriter>()),
      m_world(std::make_unique<World>()),
      m_backend(config.backend ? std::move(config.backend) : std::make_unique<HeadlessBackend>()),
      m_replay(std::move(config.replay)),
      m_liveInput(std::move(config.liveInput)),
      m_frameTimesPath(std::move(config.frameTimesPath)),
      m_pauseWithoutFocus(config.pauseWithoutFocus),
      m_idleWhenStill(config.idleWhenStill) {
    ENGINE_ASSERT(g_current == nullptr, "only one engine runs at a time");
    g_current = this;
    m_writer->SetTrace(config.traceSaves);
    Time::Reset();
    Input::Reset();
    WallClock::SetOffset(std::chrono::system_clock::duration::zero());
    WallClock::Freeze(std::nullopt);
    Random::InitState(config.seed);
    Application::Reset(config.dataPath.empty() ? Application::DefaultDataPath() : config.dataPath);
    Settings::Open(Application::PersistentDataPath());
    Resources::Clear();
    Resources::SetRoots(std::move(config.assetRoots));
    Screen::SetSize(m_backend->Width(), m_backend->Height());
    if (!config.recordPath.empty()) {
        m_record = std::make_unique<InputRecorder>(config.recordPath);
        if (!m_record->Ok()) Log::Error("Engine: " + m_record->Error());
    } else if (config.recordInMemoryBytes > 0) {
        m_record = std::make_unique<InputRecorder>(config.recordInMemoryBytes);
    }
    if (!m_frameTimesPath.empty()) m_frameTimes = std::make_unique<FrameTimes>();
    m_backend->Start();
    m_startSeconds = m_lastSeconds = m_backend->Seconds();
}

Engine::~Engine() {
    m_backend->Stop();
    // Modules first: they hold engine-side state (physics bodies, GL objects) for components,
    // and must not outlive the backend. Components never call modules from destructors.
    m_modules.clear();
    m_world.reset();
    Resources::Clear();
    // The program waits for its saves: a normal exit leaves every file complete and current.
    // Flushed while the writer is still reachable, for results that hand over one more save.
    m_writer->Flush();
    m_writer.reset();
    g_current = nullptr;
}

Engine& Engine::Current() {
    ENGINE_ASSERT(g_current != nullptr, "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::RegisterScene(std::string name, std::function<void()> builder) {
    m_scenes[std::move(name)] = std::move(builder);
}

bool Engine::LoadSceneNow(const std::string& name) {
    auto it = m_scenes.find(name);
    if (it == m_scenes.end()) {
        Log::Error("SceneManager: no scene is registered as " + name);
        return false;
    }
    m_world->UnloadSceneObjects();
    // What the old scene saved (up to its teardown) is on disk before the new one starts.
    m_writer->Flush();
    m_activeScene = name;
    m_world->BeginBuild();
    it->second();
    m_world->EndBuild();
    return true;
}

void Engine::RequestSceneLoad(std::string name) {
    m_pendingScene = std::move(name);
}

void Engine::LoadPendingScene() {
    if (!m_pendingScene) return;
    std::string name = std::move(*m_pendingScene);
    m_pendingScene.reset();
    LoadSceneNow(name);
}

bool Engine::PollAndCheckFocus(std::vector<InputEvent>& events) {
    m_backend->PollEvents(events);
    const bool was = m_suspended;
    m_suspended = m_pauseWithoutFocus && !m_backend->HasFocus();
    if (m_suspended != was) {
        Log::Info(m_suspended ? "Engine: the window lost the focus; the game is paused"
                              : "Engine: the window has the focus again; the game goes on");
        ForEachModule(m_modules, [&](EngineModule& m) { m.Suspend(m_suspended); });
    }
    return m_suspended || was;
}

// Nothing of the game runs; the picture stays up (the window may be uncovered or resized) and
// the clocks are brought along, so the first frame after the pause is an ordinary frame long.
void Engine::SuspendedFrame() {
    Input::Suspend();
    if (!m_backend->FixedTimestep()) m_lastSeconds = m_backend->Seconds();
    if (!m_backend->IsMinimized()) ForEachModule(m_modules, [](EngineModule& m) { m.Render(); });
    if (m_suspended) m_backend->WaitEvents(kSuspendedWait);
}

void Engine::DropSwallowedPointer(std::vector<InputEvent>& events) {
    using T = InputEvent::Type;
    std::erase_if(events, [&](const InputEvent& e) {
        // Only the pointer's press that brings the window back is swallowed: keys and pads
        // (their releases above all) go on to the game.
        const bool pointer = e.type == T::PointerDown || e.type == T::PointerMove ||
                             e.type == T::PointerUp || e.type == T::TouchDown ||
                             e.type == T::TouchMove || e.type == T::TouchUp;
        if (!pointer) return false;
        const bool swallowed = m_swallowPointer;
        if (e.type == T::PointerDown || e.type == T::TouchDown) m_swallowPointer = true;
        if (e.type == T::PointerUp || e.type == T::TouchUp) m_swallowPointer = false;
        return swallowed || e.type == T::PointerDown || e.type == T::TouchDown;
    });
}

void Engine::SampleInput(std::vector<InputEvent> events) {
    if (m_liveInput) m_liveInput(events);
    if (m_swallowPointer) DropSwallowedPointer(events);
    if (m_replay) {
        const auto& scripted = m_replay->EventsAt(m_frame);
        events.insert(events.end(), scripted.begin(), scripted.end());
    }
    Input::BeginFrame(events);
    if (m_record) {
        for (const auto& e : Input::FrameEvents()) {
            const std::string line = InputScript::FormatLine(m_frame, e);
            if (!line.empty()) m_record->WriteLine(line);
        }
    }
    std::pair<int, int> size{m_backend->Width(), m_backend->Height()};
    // Without a window a replay plays in the window it was recorded in: the pointer's pixels
    // and the aim's pixels-to-board scale are that window's.
    if (m_replay && m_backend->IsHeadless())
        if (auto recorded = m_replay->SizeAt(m_frame)) size = *recorded;
    Screen::SetSize(size.first, size.second);
    if (m_record && size != m_recordedSize) {
        m_recordedSize = size;
        m_record->WriteLine(InputScript::FormatSize(m_frame, size.first, size.second));
    }
}

void Engine::AdvanceTime() {
    double delta = 1.0 / 60.0;
    double real = m_frame * (1.0 / 60.0);
    if (m_replay && m_replay->HasDeltas()) {
        // A replay of a run played in a window: its frames are as long as they were then.
        delta = *m_replay->DeltaAt(m_frame);
        m_replaySeconds += delta;
        real = m_replaySeconds;
    } else if (!m_backend->FixedTimestep()) {
        const double now = m_backend->Seconds();
        delta = std::clamp(now - m_lastSeconds, 0.0, kMaxFrameSeconds);
        m_lastSeconds = now;
        real = now - m_startSeconds;
        if (m_record) {
            // Real time too is what the replay will have: the sum of the recorded lengths.
            delta = RecordDelta(delta);
            m_replaySeconds += delta;
            real = m_replaySeconds;
        }
    }
    Time::BeginFrame(m_frame, delta, real);
}

// Physics steps, tweens and timers all follow the frame's length, so a recording of a run whose
// frames are as long as the display makes them holds each length; in whole microseconds, which
// the run then uses itself, so that its replay steps exactly as it did. A line is written only
// when the length changes.
double Engine::RecordDelta(double delta) {
    const long long us = std::llround(delta * 1e6);
    if (us != m_recordedDelta) {
        m_recordedDelta = us;
        m_record->WriteLine(InputScript::FormatDelta(m_frame, us));
    }
    return static_cast<double>(us) / 1e6;
}

void Engine::FixedSteps() {
    m_fixedAccumulator += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    while (m_fixedAccumulator + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        m_fixedAccumulator -= step;
        ++steps;
        Time::SetInFixedStep(true);
        m_world->FixedUpdate();
        ForEachModule(m_modules, [&](EngineModule& m) { m.FixedStep(static_cast<float>(step)); });
        Time::SetInFixedStep(false);
    }
    if (steps == kMaxFixedStepsPerFrame) m_fixedAccumulator = 0.0;
}

bool Engine::Frame() {
    std::vector<InputEvent> events;
    if (PollAndCheckFocus(events)) {
        // What reached the window while it was paused is dropped, and a press among it is
        // followed to its release.
        DropSwallowedPointer(events);
        SuspendedFrame();
        return false;
    }
    AdvanceTime();
    SampleInput(std::move(events));
    m_world->RunStarts();
    FixedSteps();
    ForEachModule(m_modules, [](EngineModule& m) { m.BeforeUpdate(); });
    m_world->RunStarts();
    m_world->Update();
    m_world->GetScheduler().Step();
    ForEachModule(m_modules, [](EngineModule& m) { m.AfterScripts(Time::DeltaTime()); });
    m_world->LateUpdate();
    ForEachModule(m_modules, [](EngineModule& m) { m.Render(); });
    m_world->EndOfFrame();
    ForEachModule(m_modules, [](EngineModule& m) { m.EndFrame(); });
    m_world->FlushDestroyed();
    LoadPendingScene();
    m_writer->DeliverResults();
    ++m_frame;
    return true;
}

int Engine::Run(int maxFrames) {
    int run = 0;
    while (!Application::QuitRequested() && !m_backend->CloseRequested()) {
        if (maxFrames >= 0 && run >= maxFrames) break;
        const double start = FrameTimes::Now();
        const bool ran = Frame();
        if (ran) {
            ++run;
            if (m_frameTimes) m_frameTimes->Add(start, FrameTimes::Now());
        }
        m_backend->PaceFrame();
        // Input that came during the pacing ends the wait at once.
        if (const double wait = ran ? IdleWait() : 0.0; wait > 0.0) m_backend->WaitEvents(wait);
    }
    if (Application::QuitRequested() || m_backend->CloseRequested()) NotifyQuit();
    if (m_record) m_record->Flush();
    if (Application::QuitRequested() || m_backend->CloseRequested()) m_writer->Flush();
    return run;
}

double Engine::IdleWait() const {
    if (!m_idleWhenStill || m_backend->FixedTimestep() || m_replay) return 0.0;
    for (const auto& m : m_modules)
        if (m->Animating()) return 0.0;
    double wait = kIdleWait;
    if (const auto due = m_world->GetScheduler().NextDue())
        wait = std::min(wait, *due - Time::GameTimeExact());
    return std::max(wait, 0.0);
}

void Engine::NotifyQuit() {
    if (m_quitNotified) return;
    m_quitNotified = true;
    m_world->ApplicationQuit();
}

bool Engine::FinishRecording(std::string* error) {
    if (!m_record) return true;
    const bool ok = m_record->Close();
    if (!ok && error) *error = m_record->Error();
    return ok;
}

bool Engine::FinishFrameTimes(std::string* error) {
    if (!m_frameTimes) return true;
    return m_frameTimes->Write(m_frameTimesPath, error);
}

GameObject& Prefab::Instantiate(World& world, Transform* parent) const {
    world.BeginBuild();
    GameObject& root = m_recipe(world, parent);
    world.EndBuild();
    return root;
}

GameObject& Prefab::Instantiate(Transform* parent) const {
    return Instantiate(Engine::Current().GetWorld(), parent);
}

}  // namespace engine
