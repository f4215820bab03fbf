// The engine: owns the world, the backend and the modules, and runs the frame.
//
// One frame: input is sampled; zero or more fixed physics steps run (each: FixedUpdate, then the
// modules' FixedStep: simulate and report contacts); the modules' BeforeUpdate (UI events);
// Update; due delayed calls and routines; the modules' AfterScripts (tweens); LateUpdate; the
// modules' Render; EndOfFrame; deferred destruction; a requested scene load; the results of
// finished saves.
//
// With `pauseWithoutFocus`, a window that loses the focus or is minimised pauses the game: no
// component runs and game time stands still (real time and the wall clock go on), the modules are
// told (sound pauses), input that reaches the unfocused window is dropped (and so is the click
// that brings it back, up to its release), and the loop idles on the backend's events instead of
// drawing. It resumes where it stopped when the focus comes back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/FileWriter.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/InputScript.h"
#include "engine/core/World.h"

namespace engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void BeforeUpdate() {}
    virtual void AfterScripts(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // The game paused (true) or resumed (false) because the window lost or regained the focus.
    virtual void Suspend(bool /*suspended*/) {}
    // True while the module changes what the coming frames show without any input (a tween
    // runs, the last frame drew a new picture): an engine that idles when still must not.
    virtual bool Animating() const { return false; }
};

struct EngineConfig {
    std::filesystem::path dataPath;
    std::vector<std::filesystem::path> assetRoots;
    std::uint32_t seed = 1;
    std::unique_ptr<Backend> backend;  // headless when null
    std::optional<InputScript> replay;
    std::filesystem::path recordPath;
    // A recording kept in memory (when no recordPath is given), of at most this many bytes.
    std::size_t recordInMemoryBytes = 0;
    bool traceSaves = false;  // one log line per save handed over and per save written
    // Pause while the window has no focus (interactive runs; never headless, replays or autoplay).
    bool pauseWithoutFocus = false;
    // Wait for input instead of running frames while nothing moves: no module is Animating, no
    // routine runs, and the next delayed call is not due (interactive runs; the renderer must
    // skip unchanged frames, or every frame animates). Frames still come a few times a second,
    // so what counts real time (a clock on the screen, a fade of the music) goes on.
    bool idleWhenStill = false;
    // Where the run's frame times are written by FinishFrameTimes (none when empty).
    std::filesystem::path frameTimesPath;
    // Sees the backend's input of each frame before the game does, and may take it away (a
    // replay being watched: the viewer's keys are not the game's).
    std::function<void(std::vector<InputEvent>&)> liveInput;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& GetWorld() { return *m_world; }
    Backend& GetBackend() { return *m_backend; }
    // The writer of the player's files; everything handed to it is on disk after a scene
    // load, after Run ends on a quit or a closed window, and when the engine is destroyed.
    FileWriter& Writer() { return *m_writer; }

    template <class M, class... Args>
    M& AddModule(Args&&... args) {
        auto m = std::make_unique<M>(std::forward<Args>(args)...);
        M& ref = *m;
        m_modules.push_back(std::move(m));
        return ref;
    }
    template <class M>
    M* FindModule() const {
        // Asked for many times a frame (each sound, each query): the exact type is a cheaper
        // test than a cast, which only a module of a derived type needs.
        for (const auto& m : m_modules) {
            EngineModule& module = *m;
            if (typeid(module) == typeid(M)) return static_cast<M*>(&module);
        }
        for (const auto& m : m_modules)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }

    // Scenes are built by code registered under their name.
    void RegisterScene(std::string name, std::function<void()> builder);
    // Loads at once (used before the first frame); false for an unknown name.
    bool LoadSceneNow(const std::string& name);
    // Loads at the end of the current frame.
    void RequestSceneLoad(std::string name);
    const std::string& ActiveSceneName() const { return m_activeScene; }

    // One frame; false when the game was paused for focus and no frame of play ran.
    bool Frame();
    // Runs frames until the application quits, the window closes or `maxFrames` frames have
    // run (no limit when negative). Returns the number of frames run.
    int Run(int maxFrames);
    // Tells the components that the application ends (OnApplicationQuit), once. Run does it
    // when the application quits or the window closes; a host that ends for another reason
    // (a frame budget) calls it before it lets the engine go.
    void NotifyQuit();
    int FramesRun() const { return m_frame; }
    // True while the game is paused for want of focus.
    bool Suspended() const { return m_suspended; }
    // Ends the recording of the config's recordPath (if any); false when some of it could not
    // be written, with the reason in `error`.
    bool FinishRecording(std::string* error = nullptr);
    // Writes the frame times of the runs so far to the config's frameTimesPath (if any); false
    // when it could not be written, with the reason in `error`.
    bool FinishFrameTimes(std::string* error = nullptr);
    // The frame times kept so far (null unless the config named a file for them).
    const FrameTimes* GetFrameTimes() const { return m_frameTimes.get(); }
    // How long the loop waits for input between two frames while it idles: about eleven frames
    // a second, each short of the longest frame game time takes (0.1 s), so that game time
    // keeps up with real time while idle.
    static constexpr double kIdleWait = 0.09;
    // The recording of the config's recordPath, for the host's own comment lines; null without.
    InputRecorder* Recorder() { return m_record.get(); }

private:
    // Polls the backend; true when the game is (or was, until this poll) paused for focus.
    bool PollAndCheckFocus(std::vector<InputEvent>& events);
    void SuspendedFrame();
    void DropSwallowedPointer(std::vector<InputEvent>& events);
    void SampleInput(std::vector<InputEvent> events);
    void AdvanceTime();
    double RecordDelta(double delta);
    void FixedSteps();
    void LoadPendingScene();
    // How long the loop may wait for input before the next frame: 0 while anything moves.
    double IdleWait() const;

    // First made, last gone: the world's and the modules' teardown may still save.
    std::unique_ptr<FileWriter> m_writer;
    std::unique_ptr<World> m_world;
    std::unique_ptr<Backend> m_backend;
    std::vector<std::unique_ptr<EngineModule>> m_modules;
    std::map<std::string, std::function<void()>> m_scenes;
    std::string m_activeScene;
    std::optional<std::string> m_pendingScene;
    std::optional<InputScript> m_replay;
    std::function<void(std::vector<InputEvent>&)> m_liveInput;
    std::unique_ptr<InputRecorder> m_record;
    std::unique_ptr<FrameTimes> m_frameTimes;
    std::filesystem::path m_frameTimesPath;
    // What the recording last said of the frames' length (microseconds; -1: 1/60 s, as a
    // recording without "dt" lines means) and of the window's size.
    long long m_recordedDelta = -1;
    std::pair<int, int> m_recordedSize{540, 960};
    // The sum of the frames' lengths of a replay that gives them, or of a recording that
    // writes them: real time follows it, as it will in the replay.
    double m_replaySeconds = 0.0;
    double m_fixedAccumulator = 0.0;
    double m_startSeconds = 0.0;
    double m_lastSeconds = 0.0;
    int m_frame = 0;
    bool m_pauseWithoutFocus = false;
    bool m_idleWhenStill = false;
    bool m_suspended = false;
    // A press that began while paused is not play: its moves and release are dropped too.
    bool m_swallowPointer = false;
    bool m_quitNotified = false;
};

class SceneManager {
public:
    static void LoadScene(std::string name) { Engine::Current().RequestSceneLoad(std::move(name)); }
    static const std::string& ActiveSceneName() { return Engine::Current().ActiveSceneName(); }
};

// The usual object operations, on the current engine's world.
inline GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) {
    return Engine::Current().GetWorld().CreateGameObject(std::move(name), parent);
}
inline void Destroy(GameObject& object) {
    Engine::Current().GetWorld().Destroy(object);
}
inline void Destroy(Component& component) {
    Engine::Current().GetWorld().Destroy(component);
}
template <class T>
T* FindObjectOfType() {
    return Engine::Current().GetWorld().FindObjectOfType<T>();
}
// Marks the root of the object's hierarchy to survive scene loads.
inline void DontDestroyOnLoad(GameObject& object) {
    object.GetTransform().Root().GetGameObject().MarkSurviveSceneLoads();
}

// Device services behind the backend.
class Handheld {
public:
    static void Vibrate() { Engine::Current().GetBackend().Vibrate(); }
};

}  // namespace engine
