#include "sdk/core/io/WebRequest.h"

#include "engine/net/Http.h"
#include "sdk/core/logging/Log.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/io/UrlEncodedPayload.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <mutex>

namespace Velmora::Web {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsRestricted(std::string_view name) {
    return std::any_of(WebRequest::RestrictedHeaders.begin(), WebRequest::RestrictedHeaders.end(),
                       [&](std::string_view r) { return SameName(r, name); });
}

std::optional<bool> ParseBool(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

} // namespace

struct WebRequest::Shared : std::enable_shared_from_this<Shared> {
    std::atomic<bool> sent{false};
    // Shared with the transfer, which stops at its next poll once raised.
    std::shared_ptr<std::atomic<bool>> aborted = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> dispatchMain{false};
    mutable std::mutex mutex;
    std::shared_ptr<const WebResponse> response;
    Callback callback;
    Engine::Event<> succeeded;
    Engine::Event<> failed;
    Engine::Event<> executed;

    void Run(std::function<void()> step) {
        auto guarded = [self = shared_from_this(), step = std::move(step)] {
            try {
                step();
            } catch (const std::exception& e) {
                Log::ErrorFormat("Web request handler failed: {0}", e.what());
            }
        };
        if (dispatchMain)
            Utility::ThreadUtility::ExecuteOnMainThread(std::move(guarded));
        else
            guarded();
    }

    void Finish(WebResponse answer) {
        auto shared = std::make_shared<const WebResponse>(std::move(answer));
        Callback kept;
        {
            std::lock_guard lock(mutex);
            response = shared;
            kept = std::move(callback);
            callback = nullptr;
        }
        Run([this, ok = shared->success] { (ok ? succeeded : failed).Raise(); });
        Run([this] { executed.Raise(); });
        if (kept) Run([kept = std::move(kept), shared] { kept(*shared); });
    }
};

WebRequest::WebRequest(std::string url) : WebRequest(std::move(url), std::make_shared<UrlEncodedPayload>()) {}

WebRequest::WebRequest(std::string url, std::shared_ptr<IWebRequestPayload> payload)
    : Url(std::move(url)), Payload(std::move(payload)), shared_(std::make_shared<Shared>()) {
    if (Payload) {
        Method = Payload->DefaultMethod();
        ContentType = Payload->ContentType();
    }
}

WebRequest::~WebRequest() {
    shared_->succeeded.Clear();
    shared_->failed.Clear();
    shared_->executed.Clear();
    std::lock_guard lock(shared_->mutex);
    shared_->callback = nullptr;
}

std::string WebRequest::FullUrl() const {
    if (Payload && Payload->AttachToUri()) return Url + Payload->Payload();
    return Url;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    customHeaders[std::move(name)] = std::move(value);
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    std::shared_ptr<const WebResponse> r = Response();
    return r ? r->Header(name) : std::nullopt;
}

bool WebRequest::Sent() const {
    return shared_->sent.load();
}

std::shared_ptr<const WebResponse> WebRequest::Response() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->response;
}

Engine::Event<>& WebRequest::Succeeded() {
    return shared_->succeeded;
}
Engine::Event<>& WebRequest::Failed() {
    return shared_->failed;
}
Engine::Event<>& WebRequest::Executed() {
    return shared_->executed;
}

void WebRequest::Abort() {
    shared_->aborted->store(true);
}

void WebRequest::Send(Callback callback) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->callback = std::move(callback);
    }
    shared_->dispatchMain = DispatchEventsInMainThread;
    shared_->sent.store(true);

    Engine::HttpRequest request;
    request.url = FullUrl();
    request.method = Method;
    request.contentType = ContentType;
    request.timeoutSeconds = static_cast<double>(Timeout) / 1000.0;
    request.acceptCompressed = AutomaticDecompression;
    request.cancel = shared_->aborted;
    for (const auto& [name, value] : customHeaders) {
        if (!IsRestricted(name)) {
            request.headers.emplace_back(name, value);
        } else if (SameName(name, "Content-Type")) {
            request.contentType = value;
        } else if (SameName(name, "Content-Length")) {
            // The client sends the body's real length; a different one would corrupt the request.
        } else if (SameName(name, "Keep-Alive")) {
            std::optional<bool> keep = ParseBool(value);
            if (!keep)
                Log::WarningFormat("Ignoring header Keep-Alive with the value '{0}': expected true or false.",
                                   value);
            else if (!*keep)
                request.headers.emplace_back("Connection", "close");
        } else {
            request.headers.emplace_back(name, value);
        }
    }
    if (!Authorization.empty()) request.headers.emplace_back("Authorization", Authorization);
    if (Payload) {
        if (std::optional<std::vector<uint8_t>> body = Payload->BinaryData())
            request.body.assign(body->begin(), body->end());
    }

    Engine::Http::SendAsync(std::move(request), [self = shared_](Engine::HttpResponse http) {
        WebResponse answer;
        answer.code = http.status;
        answer.headers = std::move(http.headers);
        if (self->aborted->load()) {
            answer = WebResponse{};
            answer.message = "The request was aborted: The request was canceled.";
        } else if (!http.error.empty()) {
            answer.message = http.error;
        } else {
            answer.success = http.ok();
            if (!http.body.empty()) answer.cachedText = std::move(http.body);
            if (!answer.success)
                answer.message =
                    "The remote server returned an error: (" + std::to_string(http.status) + ").";
        }
        self->Finish(std::move(answer));
    });
}

} // namespace Velmora::Web
