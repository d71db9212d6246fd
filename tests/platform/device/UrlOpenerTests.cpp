/*
 * Tests which addresses may be opened, when the desktop opener really launches something, and how
 * it finds its helper program. One table of addresses is run through both the desktop opener and
 * the recorder, so the two must agree on what they accept. The launcher is a callback supplied by
 * each test, so nothing is started for real. Tests that change the environment or the current
 * directory put them back.
 */
#include "platform/device/DesktopUrlOpener.h"
#include "platform/device/Device.h"
#include "platform/device/OpenUrlPolicy.h"
#include "platform/device/RecordingUrlOpener.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace Platform;
namespace fs = std::filesystem;

struct UrlCase {
    std::string url;
    bool accepted;
};

// Built once and shared by reference, so both tests walk the same cases in the same order.
const std::vector<UrlCase>& UrlCases() {
    // The case with a zero byte gives its length because a plain literal would end at that byte:
    // 20 characters of address, the zero and 4 more make 25. The last case is 20 characters over
    // the limit, as the prefix is added to a tail that is already kMaxOpenUrlLength long.
    static const std::vector<UrlCase> cases = {
        {"http://example.com", true},
        {"https://example.com/terms?lang=en#top", true},
        {"HTTPS://Example.COM/privacy", true},
        {"https://user@example.com:8443/a", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:support@example.com", false},
        {"ftp://example.com/file", false},
        {"market://details?id=x", false},
        {"http:example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {"//example.com", false},
        {" https://example.com", false},
        {"-https://example.com", false},
        {"https://example.com/\nSet-Cookie:x", false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
        {std::string("https://example.com/\0evil", 25), false},
        {"https://example.com/" + std::string(kMaxOpenUrlLength, 'a'), false},
    };
    return cases;
}

// Used in failure messages, where a raw control character from a refused address would garble the
// output.
std::string Printable(const std::string& s) {
    return PrintableUrl(s);
}

TEST(UrlOpenerTest, OnlyWellFormedHttpAndHttpsAddressesReachTheLauncher) {
    std::vector<std::string> launched;
    // The callback stands in for the launcher and notes what reaches it. It refers to the local
    // list, which therefore has to outlive the opener.
    DesktopUrlOpener opener({true, [&](const std::string& url) {
                                 launched.push_back(url);
                                 return true;
                             }});
    std::vector<std::string> expected;
    for (const UrlCase& c : UrlCases()) {
        Testkit::LogCapture log;
        EXPECT_EQ(opener.OpenURL(c.url), c.accepted) << Printable(c.url);
        if (c.accepted) {
            expected.push_back(c.url);
            continue;
        }
        EXPECT_TRUE(log.Contains("OpenURL refused")) << Printable(c.url);
        // A refusal is logged, but the address's control characters must not appear raw, or one
        // address could look like several log lines. The length 4 keeps the zero byte in the
        // search set.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find_first_of(std::string("\n\t\x7f\0", 4)), std::string::npos) << line;
    }
    EXPECT_EQ(launched, expected);
}

TEST(UrlOpenerTest, RecorderRefusesTheSameAddressesAndKeepsTheAcceptedOnes) {
    auto& recorder = Device::Emplace<RecordingUrlOpener>();
    std::vector<std::string> expected;
    for (const UrlCase& c : UrlCases()) {
        EXPECT_EQ(Device::UrlOpener().OpenURL(c.url), c.accepted) << Printable(c.url);
        if (c.accepted) expected.push_back(c.url);
    }
    EXPECT_EQ(recorder.Opened(), expected);
    Device::ResetForTests();
}

// Sets an environment variable for one scope, or removes it when the value is null, and restores
// the earlier state at the end.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer that
        // getenv returned. No value means the variable was unset, which differs from being empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UrlOpenerTest, LaunchingIsOffUnlessTheEnvironmentAsksForIt) {
    // Just "1" turns launching on; "yes" does not, nor does an unset variable.
    const struct {
        const char* value;
        bool launch;
    } cases[] = {{nullptr, false}, {"0", false}, {"yes", false}, {"1", true}};
    for (const auto& c : cases) {
        EnvVar env(DesktopUrlOpener::kEnableVariable, c.value);
        EXPECT_EQ(DesktopUrlOpener::OptionsFromEnvironment().launch, c.launch)
            << (c.value ? c.value : "unset");
    }

    // Off: the address is accepted and logged, and nothing is started.
    int launches = 0;
    Testkit::LogCapture log;
    // The callback would report success and raise the counter, so a count of 0 shows that it was
    // never called.
    DesktopUrlOpener opener({false, [&](const std::string&) { return ++launches > 0; }});
    EXPECT_TRUE(opener.OpenURL("https://example.com/terms"));
    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(log.Contains("https://example.com/terms"));
}

TEST(UrlOpenerTest, AFailedLaunchIsReportedAsFailure) {
    DesktopUrlOpener opener({true, [](const std::string&) { return false; }});
    EXPECT_FALSE(opener.OpenURL("https://example.com"));
}

TEST(UrlOpenerTest, TheOpenerIsLookedUpOnlyAsAnExecutableInAnAbsolutePathDirectory) {
    const Testkit::TempDir root;
    for (const char* dir : {"plain", "exec"})
        root.Write(fs::path(dir) / "opener", "#!/bin/sh\n");
    // Only this copy is made executable. The one in "plain" comes earlier in the search path and
    // has to be passed over.
    fs::permissions(root / "exec" / "opener", fs::perms::owner_all);
    {
        // The relative entry would name the executable through the current directory: skipped.
        const fs::path cwd = fs::current_path();
        // From here the relative entry "exec" really leads to an executable, so skipping it is a
        // choice and not a failed lookup.
        fs::current_path(root.path());
        // Four entries in order: relative, empty, absolute without an executable, absolute with
        // one. Only the last may match.
        const std::string path = "exec::" + (root / "plain").string() + ":" + (root / "exec").string();
        EnvVar env("PATH", path.c_str());
        EXPECT_EQ(DesktopUrlOpener::FindOnPath("opener"), (root / "exec" / "opener").string());
        EXPECT_EQ(DesktopUrlOpener::FindOnPath("missing"), std::nullopt);
        // The name contains a slash and the file exists from the current directory, yet it is not
        // found: only plain names are looked up.
        EXPECT_EQ(DesktopUrlOpener::FindOnPath("exec/opener"), std::nullopt);
        // Restored before the temporary directory object is destroyed, so the process does not
        // stay inside it.
        fs::current_path(cwd);
    }
}

} // namespace
