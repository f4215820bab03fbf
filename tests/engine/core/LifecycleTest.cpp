/*
 * Checks when components are called and when objects come and go. Recorder components write each
 * callback into a list that the fixture owns, reached through a global pointer; a test changes the
 * scene, runs whole frames and compares the list with the exact order it expects. Activation calls
 * back at once, while destroying and scene loading are finished by running a frame, so those tests
 * look at the state both before and after one. The later tests cover how exceptions are logged,
 * and the maths of transforms, angles and colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

using testsupport::EngineTest;

// While this is null, a Recorder stays silent instead of failing, which the fixture uses around
// the engine's start and end.
std::vector<std::string>* g_calls = nullptr;

// Notes each callback as its tag, a dot and the callback's name, such as "child.OnDisable". The
// tag tells several recorders apart in one list.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag = "r") : m_tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void EndOfFrame() override { Note("EndOfFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(m_tag + "." + what);
    }
    std::string m_tag;
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        // Cleared before the engine goes down, so that objects left over by a test do not write
        // their last callbacks into the list.
        g_calls = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, CallsComeInTheFrameOrder) {
    auto& go = engine::CreateGameObject("a");
    go.AddComponent<Recorder>();
    // Both calls happen inside AddComponent, as the object is active. Start waits for the next
    // frame, so code that adds a component can still set it up before Start.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    // Two frames show that Start comes once, ahead of the first Update, and is not repeated in the
    // second.
    RunFrames(2);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.EndOfFrame",
                                        "r.Update", "r.LateUpdate", "r.EndOfFrame"}));
}

// Components hear once that the application ends, whether the game quit or the user closed the
// window; a run that only used up its frames is no end.
TEST_F(LifecycleTest, QuitAndAClosedWindowAreAnnouncedOnce) {
    for (const bool closeWindow : {false, true}) {
        // An engine that has ended plays no more frames, so each way of ending gets a new one.
        StartEngine();
        calls.clear();
        engine::CreateGameObject("a").AddComponent<Recorder>();
        calls.clear();
        RunFrames(2);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.OnApplicationQuit"), 0);
        if (closeWindow) {
            dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).RequestClose();
        } else {
            engine::Application::Quit();
        }
        calls.clear();
        // The request was made between frames, so no frame is played: the list holds the quit call
        // and no Update.
        EXPECT_EQ(Engine().Run(5), 0);
        EXPECT_EQ(calls, std::vector<std::string>{"r.OnApplicationQuit"}) << closeWindow;
        // Running again and announcing the end by hand are both tried, as either could repeat the
        // call.
        Engine().Run(1);
        Engine().NotifyQuit();
        EXPECT_EQ(calls.size(), 1u) << "only once";
    }
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
    auto& go = engine::CreateGameObject("a");
    // Switched off before the component is added. Otherwise AddComponent would call Awake at once
    // and there would be nothing left to delay.
    go.SetActive(false);
    go.AddComponent<Recorder>();
    RunFrames(1);
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    go.SetActive(false);
    EXPECT_EQ(calls.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeButNotInactiveChildren) {
    auto& parent = engine::CreateGameObject("p");
    auto& child = engine::CreateGameObject("c", &parent.GetTransform());
    auto& off = engine::CreateGameObject("off", &parent.GetTransform());
    child.AddComponent<Recorder>("child");
    // Also switched off before its recorder is added, so that recorder has never been awake. It
    // must stay silent when the parent goes off and when it comes back on.
    off.SetActive(false);
    off.AddComponent<Recorder>("off");
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // An object's own flag is separate from its state in the tree: the parent's change leaves the
    // flag alone, which is how the child knows to come back with its parent.
    EXPECT_TRUE(child.ActiveSelf());
    calls.clear();
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadNullAtOnce) {
    auto& parent = engine::CreateGameObject("p");
    auto& child = engine::CreateGameObject("c", &parent.GetTransform());
    auto& rec = child.AddComponent<Recorder>();
    // A Ref turns null as soon as Destroy is called, for the object itself and for everything
    // below it, although the memory lives on until the frame ends. Code holding a Ref therefore
    // stops using the object at once.
    engine::Ref<engine::GameObject> parentRef(parent);
    engine::Ref<Recorder> recRef(rec);
    RunFrames(1);
    calls.clear();
    engine::Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(recRef == nullptr);
    EXPECT_TRUE(calls.empty());  // callbacks wait for the end of the frame
    RunFrames(1);
    // Only the parent was destroyed, but the child's component hears both calls, in this order,
    // and no object is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(World().ObjectCount(), 0u);
}

// However a component's end is reached within one frame (by itself, through its object, through
// an ancestor, or several of these), it hears OnDisable and OnDestroy once.
TEST_F(LifecycleTest, DestroyedTwiceInAFrameIsToldOnce) {
    // (parent, child, the child's component)
    using Destroys = void (*)(engine::GameObject&, engine::GameObject&, Recorder&);
    // Each case is a lambda without captures, so it converts to the plain function pointer type.
    // Using the references after the first Destroy is fine, because nothing is freed before the
    // frame ends.
    const std::pair<const char*, Destroys> cases[] = {
        {"component, then its object",
         [](auto&, auto& child, auto& r) {
             engine::Destroy(r);
             engine::Destroy(child);
         }},
        {"component, then its parent",
         [](auto& parent, auto&, auto& r) {
             engine::Destroy(r);
             engine::Destroy(parent);
         }},
        {"object, then its parent",
         [](auto& parent, auto& child, auto&) {
             engine::Destroy(child);
             engine::Destroy(parent);
         }},
        {"parent, then the object",
         [](auto& parent, auto& child, auto&) {
             engine::Destroy(parent);
             engine::Destroy(child);
         }},
    };
    for (const auto& [name, destroy] : cases) {
        SCOPED_TRACE(name);
        auto& parent = engine::CreateGameObject("p");
        auto& child = engine::CreateGameObject("c", &parent.GetTransform());
        auto& rec = child.AddComponent<Recorder>();
        RunFrames(1);
        calls.clear();
        engine::Ref<engine::GameObject> parentRef(parent);
        destroy(parent, child, rec);
        RunFrames(1);
        // In the cases that destroy only the component or the child, the parent is still there. It
        // is removed here so that the object count can reach zero and the next case starts with an
        // empty world.
        if (parentRef) engine::Destroy(*parentRef);
        RunFrames(1);
        EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
        EXPECT_EQ(World().ObjectCount(), 0u);
    }
}

// Each link destroys the next one from its OnDestroy: the whole chain goes in the frame it was
// started, however long it is.
TEST_F(LifecycleTest, DestroysQueuedByOnDestroyFinishInTheSameFrame) {
    // OnDestroy runs while the engine is already working through its destroyed objects, so each
    // link adds to that work as it is being done.
    struct Link : engine::Component {
        engine::Ref<engine::GameObject> next;
        void OnDestroy() override {
            if (next) engine::Destroy(*next);
        }
    };
    constexpr int kLinks = 40;
    engine::GameObject* first = nullptr;
    engine::Ref<engine::GameObject> next;
    for (int i = 0; i < kLinks; ++i) {
        auto& go = engine::CreateGameObject("link" + std::to_string(i));
        // Each new object points at the one made before it, so the chain runs from the last,
        // link39, down to link0, whose own next is empty. That is why the pointer called first
        // ends up on the object created last.
        go.AddComponent<Link>().next = next;
        next = go;
        first = &go;
    }
    RunFrames(1);
    engine::Destroy(*first);
    RunFrames(1);
    EXPECT_EQ(World().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, TemplatesAwakeOnlyOnceTheWholeTreeExists) {
    // Looks for the Recorder in Awake, and the builder adds Finder before the child exists. If
    // Awake ran inside AddComponent, as it does for a plain object, the search would find nothing.
    // Instantiate has to hold the Awake calls back until the builder has returned.
    struct Finder : engine::Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = GetGameObject().GetComponentInChildren<Recorder>(); }
    };
    engine::Resources::Provide(
        "Prefabs/Thing",
        std::make_unique<engine::Prefab>(
            "Thing", [](engine::World& w, engine::Transform* parent) -> engine::GameObject& {
                auto& root = w.CreateGameObject("Thing", parent);
                root.AddComponent<Finder>();
                auto& child = w.CreateGameObject("Part", &root.GetTransform());
                child.AddComponent<Recorder>();
                return root;
            }));
    const engine::Prefab* prefab = engine::Resources::LoadPrefab("Prefabs/Thing");
    ASSERT_NE(prefab, nullptr);
    auto& made = prefab->Instantiate();
    EXPECT_TRUE(made.GetComponent<Finder>()->sawSibling);
    EXPECT_EQ(made.name, "Thing");
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveAndDestroyed) {
    auto& a = engine::CreateGameObject("a");
    a.AddComponent<Recorder>("a");
    auto& b = engine::CreateGameObject("b");
    auto& rb = b.AddComponent<Recorder>("b");
    a.SetActive(false);
    // The inactive object was created first, so a search that did not skip it would return its
    // recorder instead.
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), &rb);
    // No frame is run afterwards: the object must drop out of searches at once, even though its
    // removal is still pending.
    engine::Destroy(b);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, SceneLoadKeepsObjectsMarkedToSurvive) {
    Engine().RegisterScene("Next", [] { engine::CreateGameObject("fresh"); });
    auto& keep = engine::CreateGameObject("keep");
    auto& keepChild = engine::CreateGameObject("child", &keep.GetTransform());
    // The mark is put on the child, yet the test expects its parent to survive. A child cannot be
    // kept without the tree it hangs in, so the mark has to reach the root.
    engine::DontDestroyOnLoad(keepChild);
    auto& gone = engine::CreateGameObject("gone");
    engine::Ref<engine::GameObject> keepRef(keep), goneRef(gone);
    engine::SceneManager::LoadScene("Next");
    // The old objects are checked only after this frame, which carries out the load that was asked
    // for.
    RunFrames(1);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Next");
}

TEST_F(LifecycleTest, ExceptionInAnUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Made before the recorder, so that the exception comes first and the recorder's Update shows
    // that the frame carried on.
    engine::CreateGameObject("t").AddComponent<Thrower>();
    engine::CreateGameObject("r").AddComponent<Recorder>();
    RunFrames(1);
    EXPECT_EQ(log.Count("std::runtime_error: boom"), 1);
    // rfind with position 0 returns 0 only if the text begins with the given line, so the failing
    // callback must be the first line of the trace.
    EXPECT_EQ(log.TraceOf("std::runtime_error: boom").rfind("Thrower.Update () \n", 0), 0u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r.Update"), calls.end());
}

namespace lifecycle_errors {
// Inherits from a standard exception, so a handler that named the type it catches by would log
// std::logic_error or std::exception here.
struct BadMove : std::logic_error {
    using std::logic_error::logic_error;
};
}  // namespace lifecycle_errors

// Whatever was thrown, the log line names its real type: derived types by their own name,
// objects that are no std::exception too.
TEST_F(LifecycleTest, AnEscapingExceptionIsLoggedAsItsTypeAndMessageWithItsCallback) {
    // Throws from two callbacks in the same frame. The failed Start does not keep LateUpdate from
    // being called, and the int shows what is logged when there is no what() to ask.
    struct Mover : engine::Component {
        void Start() override { throw lifecycle_errors::BadMove("no room"); }
        void LateUpdate() override { throw 42; }
    };
    engine::CreateGameObject("m").AddComponent<Mover>();
    RunFrames(1);
    EXPECT_EQ(log.Count("lifecycle_errors::BadMove: no room"), 1);
    EXPECT_EQ(log.TraceOf("BadMove").rfind("Mover.Start () \n", 0), 0u);
    EXPECT_EQ(log.Count("int: (no message)"), 1);
    EXPECT_EQ(log.TraceOf("int:").rfind("Mover.LateUpdate () \n", 0), 0u);
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
    auto& parent = engine::CreateGameObject("p");
    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    auto& child = engine::CreateGameObject("c");
    child.GetTransform().SetPosition({4, 5, 6});
    // The parent has twice the scale and a quarter turn, so keeping the old local values would
    // move the child. They are recomputed instead: a world scale of 1 under a parent of 2 needs a
    // local scale of 0.5.
    child.GetTransform().SetParent(&parent.GetTransform());
    const auto p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(p.z, 6, 1e-4);
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 1, 1e-5);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const engine::Vector3 cases[] = {
        {0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {89, 10, 0}, {0, 270, 180}};
    for (const auto& e : cases) {
        const auto q = engine::QuaternionFromEuler(e);
        const auto back = engine::QuaternionFromEuler(engine::EulerFromQuaternion(q));
        // Compares rotations, not angles, since one rotation can be written with different angles,
        // such as 350 and -10. The absolute value is needed because q and -q are the same
        // rotation, with a dot product of 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
    const auto e = engine::EulerFromQuaternion(engine::QuaternionFromEuler({10, 20, 30}));
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST(MathTest, HtmlColours) {
    EXPECT_EQ(engine::ParseHtmlColor("#ff0000"), (engine::Color{1, 0, 0, 1}));
    // Hex 3F is 63, and it must survive the way through a float between 0 and 1 and back. Without
    // alpha digits the colour is opaque.
    EXPECT_EQ(engine::ToColor32(*engine::ParseHtmlColor("#3F3F3F")),
              (engine::Color32{63, 63, 63, 255}));
    EXPECT_FALSE(engine::ParseHtmlColor("ff0000"));
    EXPECT_FALSE(engine::ParseHtmlColor("#ggg"));
}

}  // namespace
