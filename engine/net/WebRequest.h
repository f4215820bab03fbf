// One HTTP(S) GET over libcurl, on a thread of its own, so that the frame loop never waits on
// the network. The main thread starts it and polls IsDone() once a frame; once done, the result
// is read on the main thread. The request's thread touches nothing but the request's own
// buffers: no scene state, no log, no settings.
//
//     auto request = engine::WebRequest::Get(url);
//     request->Send();
//     co_await engine::WaitUntil{[&] { return request->IsDone(); }};
//     if (request->GetResult() == engine::WebRequest::Result::Success) Use(request->Text());
//
// Safe by default: only http and https addresses are fetched (redirects included); connect and
// total timeouts of a few seconds; the reply is capped (64 KiB); certificates are checked.
// Destroying a request that is still in flight aborts it and waits for its thread, which
// notices at once: quitting never hangs on the network, and nothing is left touching freed
// memory.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace engine {

struct WebRequestLimits {
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds totalTimeout{5000};
    std::size_t maxReplyBytes = 64 * 1024;
    long maxRedirects = 5;
};

class WebRequest {
public:
    enum class Result {
        InProgress,
        Success,
        // No reply: refused address, network failure, timeout, reply too large, aborted.
        ConnectionError,
        // The server answered with an error status (4xx, 5xx).
        ProtocolError,
    };

    // A GET of `url`, not yet sent. An address that is not http or https is refused here: the
    // request is done at once with a ConnectionError, and Send() fetches nothing.
    [[nodiscard]] static std::unique_ptr<WebRequest> Get(std::string url,
                                                         WebRequestLimits limits = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Starts the transfer on the request's thread; once only.
    void Send();
    // Stops a transfer in flight; it ends as a ConnectionError "aborted".
    void Abort();

    bool IsDone() const;
    // The fields below are valid once IsDone() is true (InProgress, 0 and empty before).
    Result GetResult() const;
    // The HTTP status of the last response, 0 when none came.
    long ResponseCode() const;
    // The reply body.
    const std::string& Text() const;
    // Why the request failed, in words (the status line for an error status); empty on success.
    const std::string& Error() const;

private:
    struct Transfer;
    WebRequest(std::string url, WebRequestLimits limits);
    void RunTransfer();
    void Finish(Result result, long code, std::string error);

    std::unique_ptr<Transfer> m_transfer;
    std::atomic<bool> m_done{false};
    bool m_sent = false;
    Result m_result = Result::InProgress;
    long m_code = 0;
    std::string m_text;
    std::string m_error;
    std::thread m_thread;
};

}  // namespace engine
