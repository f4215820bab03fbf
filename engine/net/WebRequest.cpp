/*
 * Runs an HTTP GET through a libcurl multi handle on a worker thread and hands the outcome back
 * through one atomic flag. Get checks the scheme, Send prepares the handles and starts the thread,
 * and RunTransfer drives Transfer::Run and ends in Finish, which fills the result fields before
 * setting m_done. The accessors test that flag first, so the fields need no lock. Cancelling goes
 * the other way: Abort sets Transfer::cancel and wakes the worker's poll. Send, Abort and the
 * destructor share m_sent and m_thread without synchronization, so they belong on one thread.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr char kAllowedProtocols[] = "http,https";

void InitCurlOnce() {
    // libcurl's global set-up is not safe to race; every request starts on the main thread.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The address's scheme in lower case as libcurl reads it, or empty when it is not an address.
std::string SchemeOf(const std::string& url) {
    // With flags 0 libcurl guesses no scheme and rejects those it does not support, so
    // "example.com/a" gives an empty result, not "http".
    CURLU* parsed = curl_url();
    if (!parsed) return {};
    std::string scheme;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) scheme = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return scheme;
}

// Get checks the first address only; the redirect option holds later hops to the same two schemes.
void SetProtocols(CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: the string forms; the bitmasks are deprecated
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
}

}  // namespace

// Everything the request's thread touches. It is made on the main thread before the thread
// starts and freed after the thread is joined, so the handles outlive every use.
struct WebRequest::Transfer {
    std::string url;
    WebRequestLimits limits;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    // Written by Abort on the caller's thread while Run reads it on the worker.
    std::atomic<bool> cancel{false};
    std::string body;
    std::string statusLine;
    bool tooLarge = false;
    // libcurl keeps a pointer to this array, so it has to live until the easy handle is cleaned
    // up.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle leaves the multi handle before either is cleaned up. Either may be null if
    // Send never ran or Prepare failed.
    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // A body of exactly the cap is accepted: with 65536 allowed and 65000 held, a chunk of 536
        // fits and one of 537 ends the transfer.
        if (t.body.size() + n > t.limits.maxReplyBytes) {
            t.tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t.body.append(data, n);
        return n;
    }

    // Keeps the last status line ("HTTP/1.1 404 Not Found"): after redirects, the final one.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.remove_suffix(1);
            t.statusLine = line;
        }
        return n;
    }

    // Runs before the worker exists, so nothing here needs locking. On failure the handles already
    // made are left to the destructor.
    bool Prepare() {
        easy = curl_easy_init();
        multi = curl_multi_init();
        if (!easy || !multi) return false;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Keeps libcurl from using signals for timeouts, which do not mix with a multi-threaded
        // process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        SetProtocols(easy);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
        // curl_easy_setopt is variadic and converts nothing, so each number must already have the
        // type its option expects, long or curl_off_t.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(limits.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
        // Refuses a declared length over the cap before any byte; OnBody catches the rest.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.maxReplyBytes));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "doubledrop");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        return curl_multi_add_handle(multi, easy) == CURLM_OK;
    }

    // Drives the transfer until it ends or is cancelled; the outcome of libcurl, or nothing
    // when cancelled. Abort wakes the wait at once.
    std::optional<CURLcode> Run() {
        int running = 1;
        while (!cancel.load(std::memory_order_acquire)) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
            if (running == 0) break;
            // Sleeps up to a second unless there is socket activity or a wakeup. A wakeup sent
            // just before the poll makes it return at once, so an Abort landing after the loop's
            // check is not lost.
            if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
                return CURLE_FAILED_INIT;
        }
        // Checked again because Abort may arrive during the last perform; even a transfer that
        // just completed then counts as cancelled.
        if (cancel.load(std::memory_order_acquire)) return std::nullopt;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) return msg->data.result;
        }
        return CURLE_FAILED_INIT;
    }

    std::string Describe(CURLcode code) const {
        // Tested first because a body stopped by OnBody comes back as a plain write error, whose
        // text would hide the real reason.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return "the reply is larger than " + std::to_string(limits.maxReplyBytes) + " bytes";
        if (errorBuffer[0] != '\0') return errorBuffer;
        return curl_easy_strerror(code);
    }
};

WebRequest::WebRequest(std::string url, WebRequestLimits limits)
    : m_transfer(std::make_unique<Transfer>()) {
    m_transfer->url = std::move(url);
    m_transfer->limits = limits;
}

WebRequest::~WebRequest() {
    Abort();
    // A thread that has finished is still joinable, and destroying a joinable std::thread
    // terminates the program, so the join is needed even when Abort had nothing to do.
    if (m_thread.joinable()) m_thread.join();
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestLimits limits) {
    InitCurlOnce();
    // Read before the url is moved into the request.
    const std::string scheme = SchemeOf(url);
    std::unique_ptr<WebRequest> request(new WebRequest(std::move(url), limits));
    if (scheme != "http" && scheme != "https") {
        request->Finish(Result::ConnectionError, 0,
                        scheme.empty()
                            ? "not a web address; only http and https are fetched"
                            : "refused a " + scheme + " address; only http and https are fetched");
    }
    return request;
}

void WebRequest::Send() {
    // m_sent stays set even when starting fails, so Prepare cannot run twice and overwrite its
    // handles.
    if (m_sent || IsDone()) return;
    m_sent = true;
    if (!m_transfer->Prepare()) {
        Finish(Result::ConnectionError, 0, "could not set up the request");
        return;
    }
    try {
        // The lambda holds a raw this, which stays valid because the request is not copyable and
        // its destructor joins the thread.
        m_thread = std::thread([this] { RunTransfer(); });
    } catch (const std::system_error& e) {
        Finish(Result::ConnectionError, 0, std::string("could not start the request: ") + e.what());
    }
}

// The request's thread: runs the transfer and publishes its outcome.
void WebRequest::RunTransfer() {
    Transfer& t = *m_transfer;
    const std::optional<CURLcode> outcome = t.Run();
    long code = 0;
    // Stays 0 if no response arrived; an aborted or failed transfer can still report a status
    // received earlier.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    if (!outcome) {
        Finish(Result::ConnectionError, code, "aborted");
    } else if (*outcome != CURLE_OK) {
        Finish(Result::ConnectionError, code, t.Describe(*outcome));
    } else if (code >= 400) {
        // libcurl reports a 404 as a completed transfer, so the status decides here. The body is
        // kept for error replies too, and is moved before Finish because the flag set there
        // publishes it.
        m_text = std::move(t.body);
        Finish(Result::ProtocolError, code,
               t.statusLine.empty() ? "HTTP error " + std::to_string(code) : t.statusLine);
    } else {
        m_text = std::move(t.body);
        Finish(Result::Success, code, {});
    }
}

void WebRequest::Abort() {
    if (IsDone()) return;
    if (!m_sent) {
        // Marks the request as used, so a later Send does nothing.
        m_sent = true;
        Finish(Result::ConnectionError, 0, "aborted");
        return;
    }
    if (!m_thread.joinable()) return;
    // Set before the wakeup so the woken loop sees it. Abort does not wait: IsDone() turns true
    // only when the worker reaches Finish.
    m_transfer->cancel.store(true, std::memory_order_release);
    curl_multi_wakeup(m_transfer->multi);
}

// Runs on whichever thread ends the request; the flag publishes the fields to the main thread.
void WebRequest::Finish(Result result, long code, std::string error) {
    m_result = result;
    m_code = code;
    m_error = std::move(error);
    // Has to come last: a reader that sees true through the acquire load in IsDone also sees the
    // fields written above and m_text.
    m_done.store(true, std::memory_order_release);
}

bool WebRequest::IsDone() const {
    return m_done.load(std::memory_order_acquire);
}

WebRequest::Result WebRequest::GetResult() const {
    // m_result is not touched before the flag is set, since the worker may be writing it.
    return IsDone() ? m_result : Result::InProgress;
}

long WebRequest::ResponseCode() const {
    return IsDone() ? m_code : 0;
}

const std::string& WebRequest::Text() const {
    // Gives early callers something to refer to. A reference taken before the end stays empty, so
    // call again once done; one to m_text lasts as long as the request.
    static const std::string kEmpty;
    return IsDone() ? m_text : kEmpty;
}

const std::string& WebRequest::Error() const {
    static const std::string kEmpty;
    return IsDone() ? m_error : kEmpty;
}

}  // namespace engine
