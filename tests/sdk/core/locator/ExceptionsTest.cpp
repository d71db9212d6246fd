/*
 * Exercises a static throw point that either throws the exception it is given or, when the
 * property "throwExceptions" is off, logs it and raises an event. The tests pass a property tree
 * to Initialize, change the property, and then look at what was thrown, raised and logged. The
 * last test reaches the same point through a failed type lookup. Because the switch is static, the
 * fixture restores it after each test.
 */
#include "sdk/core/locator/Exceptions.h"

#include "sdk/core/json/PropertyTree.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>

using Velmora::Exceptions;

namespace {

class ExceptionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Exceptions::Initialize(nullptr); // back to throwing
        Exceptions::Deinitialize();
    }
    Testkit::LogCapture log;
};

TEST_F(ExceptionsTest, SwitchedOffInAnyLetterCaseLogsAndRaisesInsteadOfThrowing) {
    auto diagnostics = std::make_shared<Velmora::PropertyTree>();
    diagnostics->AddProperty("throwExceptions", "False");
    Exceptions::Initialize(diagnostics);
    std::string seen;
    // The handler writes to a local string while the event is static, so the token has to be used
    // to remove it before the test returns.
    auto token = Exceptions::WouldThrow.Add([&](const std::exception& e) { seen = e.what(); });

    EXPECT_NO_THROW(Exceptions::Throw(Velmora::ArgumentException("bad key")));
    EXPECT_EQ(seen, "bad key");
    EXPECT_TRUE(log.Contains("Exception has not been thrown! bad key"));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 1);

    // The switch follows later changes of the property.
    diagnostics->GetProperty("throwExceptions")->SetValue("TRUE");
    EXPECT_THROW(Exceptions::Throw(Velmora::ArgumentException("now thrown")), Velmora::ArgumentException);
    Exceptions::WouldThrow.Remove(token);
}

TEST_F(ExceptionsTest, MissingDiagnosticsThrowAndStoppedFollowingIgnoresChanges) {
    Exceptions::Initialize(nullptr);
    EXPECT_THROW(Exceptions::Throw(Velmora::InvalidOperationException("x")),
                 Velmora::InvalidOperationException);

    auto diagnostics = std::make_shared<Velmora::PropertyTree>(); // no entry: created as "true"
    Exceptions::Initialize(diagnostics);
    EXPECT_EQ(diagnostics->GetProperty("throwExceptions")->Value(), "true");
    // From here the tree is no longer followed: the "false" set on the next line does not arrive,
    // and the switch keeps its last value, true.
    Exceptions::Deinitialize();
    diagnostics->GetProperty("throwExceptions")->SetValue("false");
    EXPECT_TRUE(Exceptions::ThrowExceptions());
}

TEST_F(ExceptionsTest, UnresolvableGenericTypeNameGoesThroughTheThrowPoint) {
    Engine::TypeRegistry registry;
    Velmora::Utility::ReflectionUtility::SetRegistry(&registry);
    // The registry is empty, so the type argument cannot be resolved. The message expected further
    // down shows the name after stripping: version, culture and key token are gone, but "Asm"
    // stays.
    const char* generic = "G`1[[Missing.Type, Asm, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]";
    EXPECT_THROW(Velmora::Utility::ReflectionUtility::GetTypeIncludingFormerNames(generic),
                 Velmora::ArgumentException);

    auto diagnostics = std::make_shared<Velmora::PropertyTree>();
    diagnostics->AddProperty("throwExceptions", "false");
    Exceptions::Initialize(diagnostics);
    // With throwing off, control comes back to the lookup, which then returns null; its callers
    // must be ready for that.
    EXPECT_EQ(Velmora::Utility::ReflectionUtility::GetTypeIncludingFormerNames(generic), nullptr);
    EXPECT_TRUE(
        log.Contains("Exception has not been thrown! Invalid type name exception for type "
                     "'G`1[[Missing.Type, Asm]]'. Generic types names are required to have assembly name "
                     "specified"));
    // The registry is a local of this test, so the static pointer to it is cleared before it is
    // destroyed.
    Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
}

} // namespace
