#include "sdk/core/io/WebRequest.h"

#include "tests/sdk/core/logging/PlainLog.h"
#include "tests/testkit/LoopbackServer.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace {

using Velmora::Web::WebRequest;
using Velmora::Web::WebResponse;
using Clock = std::chrono::steady_clock;

// Abort ends the transfer itself: the answer comes within a fraction of a second although the server
// holds the connection open and the request's time-out is far away.
TEST(WebRequestTest, AbortStopsATransferInFlight) {
    SdkCoreTests::PlainLog plain;
    Testkit::LoopbackServer server;
    server.ServeStall("/stall", "x", 100);
    WebRequest request(server.url("/stall"));
    request.Method = "GET";
    request.Timeout = 20000;
    std::promise<WebResponse> done;
    request.Send([&done](const WebResponse& r) { done.set_value(r); });
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));

    const auto start = Clock::now();
    request.Abort();
    auto future = done.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.5);
    const WebResponse r = future.get();
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.message, "The request was aborted: The request was canceled.");
}

} // namespace
