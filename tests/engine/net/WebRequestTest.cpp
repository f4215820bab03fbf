// The web GET against a real server on 127.0.0.1: replies, error statuses, refused connections,
// the size cap, the scheme allow-list (also on redirects), timeouts and aborting in flight.
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/TestHttpServer.h"

namespace {

using engine::WebRequest;
using testsupport::HttpReply;
using testsupport::TestHttpServer;
using Result = WebRequest::Result;

// Polls as the frame loop does, with a generous ceiling so a hang fails instead of blocking.
bool WaitDone(const WebRequest& request) {
    // At most 2000 waits of 5 ms, about ten seconds in all.
    for (int i = 0; i < 2000 && !request.IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asks again because the loop also ends when the ceiling is reached.
    return request.IsDone();
}

TEST(WebRequest, FetchesTheReplyBody) {
    // Declared before the request, so it is destroyed after it and outlives any transfer still
    // running.
    TestHttpServer server([](const std::string&) { return HttpReply::Json(R"({"a":1})"); });
    ASSERT_TRUE(server.Ok());
    auto request = WebRequest::Get(server.Url("/param?x=1"));
    // Get only prepares the request; work starts with Send.
    EXPECT_FALSE(request->IsDone());
    request->Send();
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->GetResult(), Result::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), R"({"a":1})");
    EXPECT_TRUE(request->Error().empty());
    // Must hold before the first request line is indexed below.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "GET /param?x=1 HTTP/1.1");
}

// The reply a server gives and how the request should end. errorHas is only a part of the expected
// message.
struct FailureCase {
    const char* name;
    HttpReply reply;
    Result result;
    const char* errorHas;
};

TEST(WebRequest, FailuresSayWhy) {
    // One byte over the cap: 64 * 1024 + 1 is 65537, while the body of exactly 65536 bytes below
    // must still succeed.
    const std::string big(64 * 1024 + 1, 'x');
    HttpReply bigWithLength = HttpReply::Json(big);
    HttpReply bigUntilClose = HttpReply::Json(big);
    // Without a declared length the size is known only as bytes arrive, so this case needs the cap
    // to be enforced during the transfer, not from the header.
    bigUntilClose.sendLength = false;
    HttpReply exactlyAtCap = HttpReply::Json(std::string(64 * 1024, 'y'));
    const FailureCase cases[] = {
        {"not found", HttpReply::Status(404, "Not Found"), Result::ProtocolError,
         "HTTP/1.1 404 Not Found"},
        {"server error", HttpReply::Status(503, "Service Unavailable"), Result::ProtocolError,
         "503"},
        {"too large, declared", bigWithLength, Result::ConnectionError, "larger than 65536"},
        {"too large, streamed", bigUntilClose, Result::ConnectionError, "larger than 65536"},
        {"at the cap", exactlyAtCap, Result::Success, ""},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own server. The handler refers to c, which outlives the server within
        // this pass of the loop.
        TestHttpServer server([&](const std::string&) { return c.reply; });
        auto request = WebRequest::Get(server.Url());
        request->Send();
        ASSERT_TRUE(WaitDone(*request));
        EXPECT_EQ(request->GetResult(), c.result);
        // An empty errorHas is found in any string, so for the success case this line checks
        // nothing.
        EXPECT_NE(request->Error().find(c.errorHas), std::string::npos) << request->Error();
    }
}

TEST(WebRequest, ARefusedConnectionIsAConnectionError) {
    const int port = testsupport::RefusingPort();
    // Port 0 means that no refusing port could be had, and the test cannot go on.
    ASSERT_NE(port, 0);
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/");
    request->Send();
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    // No reply ever arrived, so there is no status to report.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST(WebRequest, OnlyHttpAndHttpsAddressesAreFetched) {
    // A real server listens at the address used in several of the refused URLs, so a request that
    // slipped out to it would be counted.
    TestHttpServer server([](const std::string&) { return HttpReply::Json("{}"); });
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
    const std::string refused[] = {"ftp://" + hostPort + "/", "gopher://" + hostPort + "/",
                                   "file:///etc/passwd", hostPort + "/", ""};
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        // The address is judged in Get, so the request is finished before Send; sending it
        // afterwards must not alter the outcome.
        ASSERT_TRUE(request->IsDone());
        request->Send();
        EXPECT_EQ(request->GetResult(), Result::ConnectionError);
        EXPECT_NE(request->Error().find("only http and https"), std::string::npos);
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST(WebRequest, RedirectsStayOnTheAllowList) {
    TestHttpServer target([](const std::string&) { return HttpReply::Json("moved here"); });
    // Points at the port of the target server, so following this redirect would raise the target's
    // connection count.
    const std::string elsewhere = "ftp://127.0.0.1:" + std::to_string(target.Port()) + "/";
    // Chooses the redirect by the path in the request line: "/to-http" leads to the target,
    // anything else to the ftp address.
    TestHttpServer server([&](const std::string& line) {
        if (line.find("/to-http") != std::string::npos) return HttpReply::Redirect(target.Url());
        return HttpReply::Redirect(elsewhere);
    });

    auto followed = WebRequest::Get(server.Url("/to-http"));
    followed->Send();
    ASSERT_TRUE(WaitDone(*followed));
    EXPECT_EQ(followed->GetResult(), Result::Success);
    EXPECT_EQ(followed->Text(), "moved here");

    auto refused = WebRequest::Get(server.Url("/to-ftp"));
    refused->Send();
    ASSERT_TRUE(WaitDone(*refused));
    EXPECT_EQ(refused->GetResult(), Result::ConnectionError);
    EXPECT_EQ(target.Connections(), 1);  // only the http redirect reached it
}

TEST(WebRequest, ASilentServerTimesOut) {
    TestHttpServer server([](const std::string&) { return HttpReply::Never(); });
    engine::WebRequestLimits limits;
    // Far below the ten seconds of WaitDone, so the request's own limit ends the wait.
    limits.totalTimeout = std::chrono::milliseconds(300);
    auto request = WebRequest::Get(server.Url(), limits);
    request->Send();
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(request->Error().find("imed out"), std::string::npos) << request->Error();
}

TEST(WebRequest, AbortingOrDroppingARequestInFlightEndsItsThread) {
    TestHttpServer server([](const std::string&) { return HttpReply::Never(); });
    engine::WebRequestLimits patient;
    patient.totalTimeout = std::chrono::minutes(10);  // only the abort can end these

    auto aborted = WebRequest::Get(server.Url(), patient);
    aborted->Send();
    // Waits until the server has seen the connection, so that Abort meets a request truly in
    // flight and not one that has yet to start.
    ASSERT_TRUE(server.WaitForConnections(1));
    aborted->Abort();
    ASSERT_TRUE(WaitDone(*aborted));
    EXPECT_EQ(aborted->GetResult(), Result::ConnectionError);
    EXPECT_EQ(aborted->Error(), "aborted");

    auto dropped = WebRequest::Get(server.Url(), patient);
    dropped->Send();
    // The count is cumulative: the aborted request was the first connection and this is the
    // second.
    ASSERT_TRUE(server.WaitForConnections(2));
    dropped.reset();  // must not wait for the server

    auto neverSent = WebRequest::Get(server.Url(), patient);
    // Aborting before Send already finishes the request. The later Send must then open no
    // connection, so the server's count stays at 2.
    neverSent->Abort();
    EXPECT_TRUE(neverSent->IsDone());
    neverSent->Send();
    EXPECT_EQ(server.Connections(), 2);
}

}  // namespace
