/*
 * Builds a small running service core for the Firebase tests: the types are registered in a test
 * world, fake native plug-ins take the calls, and a fake consent service supplies the player's
 * answers. The constructor only prepares, and services exist once Start() has loaded a scene. From
 * then on a test drives consent through Consent() and reads the effects through Calls(), which
 * formats the native journal. Static state such as the core, the type registry pointer and the
 * application paths is shared by the whole process, so the constructor sets it and the destructor
 * undoes it.
 */
#pragma once

#include "engine/io/Application.h"
#include "engine/threads/Task.h"
#include "platform/native/NativeRegistry.h"
#include "platform/plugins/AnalyticsPlugin.h"
#include "platform/plugins/CrashReportingPlugin.h"
#include "platform/plugins/RemoteConfigPlugin.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/CoreBootstrap.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/core/locator/ServiceAttributes.h"
#include "sdk/services/firebase/RegisterFirebaseTypes.h"
#include "sdk/services/privacy/IConsentService.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

namespace FirebaseTests {

using Velmora::Privacy::ConsentStatus;
using Velmora::Privacy::ConsentType;

// Stands in for the consent service: a status per type, and changes announced as the real one does.
class FakeConsentService : public Velmora::CoreService, public virtual Velmora::Privacy::IConsentService {
public:
    // The Analytics answer the next started instance holds.
    static inline ConsentStatus analyticsAtStart = ConsentStatus::Unknown;

    Engine::Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override { return changed; }
    // A type that was never stored reads as Unknown, the same as one stored as Unknown.
    ConsentStatus GetConsentStatus(ConsentType type) override {
        auto it = statuses.find(type);
        return it == statuses.end() ? ConsentStatus::Unknown : it->second;
    }
    // Stores without raising the event, so listeners hear nothing; a test that wants them told
    // uses Change().
    void SetConsentStatus(ConsentType type, ConsentStatus status) override { statuses[type] = status; }
    Engine::Task<Velmora::Privacy::ConsentViewResult> AskForConsentAsync(ConsentType) override {
        return Nothing();
    }
    Engine::Task<Velmora::Privacy::ConsentViewResult> OpenConsentManagementAsync() override {
        return Nothing();
    }

    // An answer of the player: stored, then announced.
    void Change(ConsentType type, ConsentStatus status) {
        // Stored before the event is raised, so a handler that calls GetConsentStatus() already
        // sees the new answer.
        statuses[type] = status;
        changed.Raise(type, status);
    }

protected:
    // The static is read once per started instance; setting it later affects only the next start.
    void OnInitialize() override { statuses[ConsentType::Analytics] = analyticsAtStart; }
    void OnDeinitialize() override {}

private:
    // An already completed task with an empty list of states, so no consent view is needed.
    static Engine::Task<Velmora::Privacy::ConsentViewResult> Nothing() {
        return Engine::Task<Velmora::Privacy::ConsentViewResult>::FromResult(
            Velmora::Privacy::ConsentViewResult(std::vector<Velmora::Privacy::ConsentState>{}));
    }

    std::map<ConsentType, ConsentStatus> statuses;
    Engine::Event<ConsentType, ConsentStatus> changed;
};

// The three bridges started by the service core from the test world's registry, next to the fake
// consent service, with the publisher's fake plug-ins answering quickly on their worker threads.
class FirebaseFixture : public ::testing::Test {
protected:
    FirebaseFixture() {
        // An empty JSON object serves as the Core configuration, and both paths lie in the
        // temporary directory, so a test touches no real data.
        root.Write("content/resources/Core/config.json", "{}");
        Engine::Application::Configure({root / "content", root / "data"});

        natives.MakeCurrent();
        analytics = Install<Platform::Plugins::AnalyticsPlugin>();
        remoteConfig = Install<Platform::Plugins::RemoteConfigPlugin>();
        crashReporting = Install<Platform::Plugins::CrashReportingPlugin>();

        // The static survives from one test to the next, so an answer left by an earlier test is
        // put back to Unknown.
        FakeConsentService::analyticsAtStart = ConsentStatus::Unknown;
        Velmora::Core::ResetForTests();
        RegisterTypes(world.registry());
        Velmora::Utility::ReflectionUtility::SetRegistry(&world.registry());
        // Comes last, when the registry is filled and set; the services themselves start later, in
        // Start().
        Velmora::CoreBootstrap::Install(world.world());
    }
    ~FirebaseFixture() override {
        // The services go first, while the plug-ins and the registry they may use still exist. The
        // registry pointer is cleared here because the world that owns the registry is destroyed
        // after this body and would leave it dangling.
        Velmora::Core::ResetForTests();
        natives.Reset(); // joins the plug-ins' threads
        Velmora::Utility::ReflectionUtility::SetRegistry(nullptr);
        Engine::Application::Configure({});
    }

    static void RegisterTypes(Engine::TypeRegistry& registry) {
        Velmora::RegisterCoreTypes(registry);
        Velmora::Config::RegisterConfigTypes(registry);
        registry.Class<Velmora::Privacy::IConsentService>("Velmora.Privacy.IConsentService")
            .Interface<Velmora::ICoreService>()
            .AsInterface()
            .Attribute(Velmora::Initialization::ServiceIdentifyingTypeAttribute{});
        // Registered under the consent interface, which is the type tests and Consent() look the
        // service up by.
        registry.Class<FakeConsentService>("FirebaseTests.FakeConsentService")
            .Base<Velmora::CoreService>()
            .Interface<Velmora::Privacy::IConsentService>()
            .Attribute(Velmora::RequiredServicesAttribute{});
        Velmora::Firebase::RegisterFirebaseTypes(registry);
    }

    template <class T> std::shared_ptr<T> Install() {
        auto plugin = std::make_shared<T>();
        // Replies arrive on a worker thread and not within the call, so a test that needs one has
        // to wait for it.
        plugin->SetScript({std::chrono::milliseconds(5), true, Platform::Plugins::ReplyThread::Worker});
        natives.Install(plugin);
        return plugin;
    }

    // The program's start: the hook of a scene load.
    bool Start() {
        // An empty scene is enough, since the load itself triggers the start. The result is false
        // if the core did not come up.
        world.LoadScene([](Engine::Scene&) {});
        return Velmora::Core::IsInitialized();
    }
    // A new run: the services go and new ones start; the settings store stays.
    bool Restart() {
        // Service pointers fetched before this belong to the old run and have to be fetched again.
        Velmora::Core::Deinitialize();
        Velmora::Core::ResetForTests();
        return Start();
    }

    template <class T> static std::shared_ptr<T> Service() { return Velmora::Core::GetService<T>(); }
    static std::shared_ptr<FakeConsentService> Consent() {
        // IConsentService is a virtual base of the fake, so a static cast down is not possible.
        // The result is null if the service is missing or is not the fake.
        return std::dynamic_pointer_cast<FakeConsentService>(Service<Velmora::Privacy::IConsentService>());
    }

    // The method calls on a class (or objects of it) since the journal was cleared: "name(args)".
    std::vector<std::string> Calls(std::string_view classPath) const {
        std::vector<std::string> calls;
        for (const auto& call : natives.journal().Entries(classPath)) {
            using Platform::Native::NativeCallKind;
            // Other kinds of journal entry are skipped, so only real method calls count.
            if (call.kind != NativeCallKind::StaticCall && call.kind != NativeCallKind::InstanceCall)
                continue;
            std::string text = call.method + "(";
            // The separator goes before every argument but the first: "log" with a and b becomes
            // "log(a, b)", and without arguments "log()".
            for (size_t i = 0; i < call.args.size(); ++i)
                text += (i ? ", " : "") + call.args[i];
            calls.push_back(text + ")");
        }
        return calls;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Testkit::LogCapture log;
    Testkit::TestWorld world;
    Testkit::TempDir root{"bankfloor-firebase"};
    // Mutable, so the const Calls() can reach the journal through a non-const object.
    mutable Platform::Native::NativeRegistry natives;
    std::shared_ptr<Platform::Plugins::AnalyticsPlugin> analytics;
    std::shared_ptr<Platform::Plugins::RemoteConfigPlugin> remoteConfig;
    std::shared_ptr<Platform::Plugins::CrashReportingPlugin> crashReporting;
};

} // namespace FirebaseTests
