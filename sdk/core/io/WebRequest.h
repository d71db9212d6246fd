#pragma once

#include "engine/events/Event.h"
#include "sdk/core/io/IWebRequestPayload.h"
#include "sdk/core/io/WebResponse.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Web {

// A general HTTP request with a payload and headers, answered on a pool thread. Completion raises
// Succeeded or Failed, then Executed, then the callback given to Send; with DispatchEventsInMainThread
// these run on the main thread.
class WebRequest {
public:
    // Headers the client sets through its own settings rather than as plain header lines.
    static constexpr std::array<std::string_view, 14> RestrictedHeaders = {
        "Accept", "Connection", "Content-Length",    "Content-Type", "Date",
        "Expect", "Host",       "If-Modified-Since", "Keep-Alive",   "Proxy-Connection",
        "Range",  "Referer",    "Transfer-Encoding", "User-Agent"};

    using Callback = std::function<void(const WebResponse&)>;

    // With an empty form payload.
    explicit WebRequest(std::string url);
    // Method and content type come from the payload.
    WebRequest(std::string url, std::shared_ptr<IWebRequestPayload> payload);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    std::string Url;
    std::map<std::string, std::string> customHeaders;
    std::string ContentType;
    std::string Method;
    int Timeout = 10000; // milliseconds
    std::string Authorization;
    bool DispatchEventsInMainThread = false;
    std::shared_ptr<IWebRequestPayload> Payload;
    bool AutomaticDecompression = false;

    void Send(Callback callback = {});
    // Stops the transfer; the request is then reported as cancelled.
    void Abort();
    void SetRequestHeader(std::string name, std::string value);
    // Of the response; none before it or when it has no such header.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // The URL followed by the payload text when the payload is attached to the address.
    std::string FullUrl() const;

    bool Sent() const;
    std::shared_ptr<const WebResponse> Response() const;
    bool HasResponse() const { return Response() != nullptr; }

    Engine::Event<>& Succeeded();
    Engine::Event<>& Failed();
    Engine::Event<>& Executed();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace Velmora::Web
