// Messages to a scene object by name: the operation runs with the text, operations without
// parameters ignore it, and an unknown object or operation only logs.
#include "engine/core/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

// Registers its operations in the constructor, so they exist before any callback has run. Say
// takes the text and Ping takes nothing, which covers both forms of ExposeMethod.
class Receiver : public engine::Component {
public:
    std::vector<std::string> got;
    int pings = 0;
    Receiver() {
        ExposeMethod("Say", [this](const std::string& text) { got.push_back(text); });
        ExposeMethod("Ping", [this] { ++pings; });
    }
};

using MessagesTest = testsupport::EngineTest;

TEST_F(MessagesTest, RunsTheNamedOperationOnTheNamedObject) {
    // The decoy offers the same operations under another object name, so its empty list shows that
    // the name picks the receiver.
    auto& decoy = engine::CreateGameObject("Other");
    auto& decoyReceiver = decoy.AddComponent<Receiver>();
    auto& go = engine::CreateGameObject("Helper");
    auto& first = go.AddComponent<Receiver>();
    auto& second = go.AddComponent<Receiver>();

    EXPECT_TRUE(engine::Messages::SendToObject("Helper", "Say", "hello"));
    EXPECT_TRUE(engine::Messages::SendToObject("Helper", "Ping", "ignored"));
    EXPECT_EQ(first.got, std::vector<std::string>{"hello"});
    // Both components on the object expose Say, and one message reaches each of them rather than
    // stopping at the first.
    EXPECT_EQ(second.got, std::vector<std::string>{"hello"});
    EXPECT_EQ(first.pings, 1);
    EXPECT_TRUE(decoyReceiver.got.empty());
}

TEST_F(MessagesTest, UnknownObjectsAndOperationsOnlyLog) {
    auto& go = engine::CreateGameObject("Helper");
    auto& receiver = go.AddComponent<Receiver>();
    auto& hidden = engine::CreateGameObject("Hidden");
    auto& hiddenReceiver = hidden.AddComponent<Receiver>();
    // An inactive object is not reachable by its name: the message returns false like the one to
    // Nobody, and its receiver gets nothing, although it does expose Say.
    hidden.SetActive(false);

    EXPECT_FALSE(engine::Messages::SendToObject("Nobody", "Say", "x"));
    EXPECT_TRUE(log.Contains("no object named Nobody"));
    // The object exists here, so the log names the missing operation instead of a missing object.
    EXPECT_FALSE(engine::Messages::SendToObject("Helper", "Shout", "x"));
    EXPECT_TRUE(log.Contains("Helper has no operation Shout"));
    EXPECT_FALSE(engine::Messages::SendToObject("Hidden", "Say", "x"));
    EXPECT_TRUE(receiver.got.empty());
    EXPECT_TRUE(hiddenReceiver.got.empty());
}

}  // namespace
