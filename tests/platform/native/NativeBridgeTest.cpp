/*
 * Tests the bridge through which C++ code calls Java-style classes by name, with an echo class
 * defined here as the far side. Tests on the fixture own a registry that is made current, so
 * handles created from a bare class name resolve in it and their calls land in its journal. They
 * compare results, the exact journal text, the Java exceptions that failures turn into, and the
 * behaviour of the bundle, array, list and map classes. The remaining tests cover callbacks and
 * jobs on a worker thread and the lifetime of the registry itself.
 */
#include "platform/native/Bundle.h"
#include "platform/native/JClass.h"
#include "platform/native/JProxy.h"
#include "platform/native/JavaException.h"
#include "platform/native/NativeRegistry.h"
#include "platform/native/NativeWorker.h"
#include "tests/platform/native/RecordingProxy.h"
#include "tests/testkit/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Platform::Native;
using PlatformTests::RecordingProxy;

namespace {

// A class with one of everything the bridge can reach.
class EchoObject final : public NativeInstance {
public:
    explicit EchoObject(std::string name) : NativeInstance("test.Echo"), name_(std::move(name)) {}
    JValue Call(std::string_view method, const JArgs& args) override {
        if (method == "greet" && ArgsMatch(args, {JType::String})) return "hello " + args[0].AsString();
        if (method == "take") return {};
        // Other names or argument types go to the base class, which owns the error for them.
        // "take" above accepts whatever it is given, since the journal test passes it values of
        // many types.
        return NativeInstance::Call(method, args);
    }
    JValue Get(std::string_view field) override {
        return field == "name" ? JValue(name_) : NativeInstance::Get(field);
    }
    void Set(std::string_view field, const JValue& value) override {
        if (field != "name") NativeInstance::Set(field, value);
        name_ = value.AsString();
    }

private:
    std::string name_;
};

class EchoClass final : public NativeClass {
public:
    EchoClass() : NativeClass("test.Echo") {}
    JValue CallStatic(std::string_view method, const JArgs& args) override {
        // Arguments are matched by type without conversion: twice(21) gives 42, while twice("21")
        // drops to the base class, where the failure test expects NoSuchMethodError naming
        // twice(String).
        if (method == "twice" && ArgsMatch(args, {JType::Int32})) return args[0].AsInt() * 2;
        // A plain C++ exception; the failure test expects it to reach the caller as
        // java.lang.RuntimeException with the same text.
        if (method == "boom") throw std::runtime_error("boom");
        return NativeClass::CallStatic(method, args);
    }
    JValue GetStatic(std::string_view field) override {
        return field == "COUNT" ? count_ : NativeClass::GetStatic(field);
    }
    void SetStatic(std::string_view field, const JValue& value) override {
        if (field != "COUNT") NativeClass::SetStatic(field, value);
        count_ = value;
    }
    JObject NewInstance(const JArgs& args) override {
        if (!ArgsMatch(args, {JType::String})) return NativeClass::NewInstance(args);
        // The handle holds a shared_ptr, so copies of it reach the same EchoObject and see each
        // other's changes to name_.
        return JObject(std::make_shared<EchoObject>(args[0].AsString()));
    }

private:
    // Keeps the whole JValue with its type, so an int64_t 7 stored through SetStatic reads back as
    // a long.
    JValue count_;
};

class NativeBridgeTest : public ::testing::Test {
protected:
    // JClass and NewObject take only a name, so the registry has to be current before a test body
    // creates its first handle.
    NativeBridgeTest() {
        registry_.MakeCurrent();
        registry_.Install(std::make_shared<EchoClass>());
    }
    std::vector<std::string> JournalTexts() {
        std::vector<std::string> out;
        for (const NativeCall& call : registry_.journal().Entries())
            out.push_back(call.Text());
        return out;
    }
    NativeRegistry registry_;
};

TEST_F(NativeBridgeTest, CallsReachTheClassesAndAreJournaledInOrder) {
    // Creating a class handle leaves no journal entry: the expected list below starts with the
    // first call.
    JClass echo("test.Echo");
    EXPECT_EQ(echo.CallStatic("twice", {21}).AsInt(), 42);
    echo.SetStatic("COUNT", int64_t{7});
    EXPECT_EQ(echo.GetStatic("COUNT").AsLong(), 7);
    JObject obj = NewObject("test.Echo", {"bob"});
    // A second handle to the same object. The name set through obj must be visible here, and
    // releasing obj must not end the object.
    JObject alias = obj;
    EXPECT_EQ(obj.Call("greet", {"a \"b\"\n"}).AsString(), "hello a \"b\"\n");
    obj.Set("name", "ann");
    EXPECT_EQ(alias.Get("name").AsString(), "ann");
    // Shows how each type is rendered: 1.5f becomes 1.5F, 2.5 becomes 2.5D, int64_t 3 becomes 3L
    // and the class handle becomes "class test.Echo".
    obj.Call("take", {true, 1.5f, 2.5, nullptr, int64_t{3}, JValue(echo)});
    // The id belongs to the object and not to the handle, so entries made through alias carry it
    // too. It is read before obj is released.
    const std::string o = "test.Echo@" + std::to_string(obj.id());
    obj.Release();
    EXPECT_EQ(alias.Get("name").AsString(), "ann") << "another handle keeps the object";
    echo.Release();

    // Strings are journaled quoted and escaped, so the newline passed to greet does not break its
    // entry in two.
    const std::vector<std::string> expected = {
        "test.Echo.twice(21)",
        "set test.Echo.COUNT = 7L",
        "get test.Echo.COUNT",
        "new test.Echo(\"bob\")",
        o + ".greet(\"a \\\"b\\\"\\n\")",
        "set " + o + ".name = \"ann\"",
        "get " + o + ".name",
        o + ".take(true, 1.5F, 2.5D, null, 3L, class test.Echo)",
        "release " + o,
        "get " + o + ".name",
        "release test.Echo",
    };
    EXPECT_EQ(JournalTexts(), expected);
    registry_.journal().Clear();
    EXPECT_TRUE(registry_.journal().Entries().empty());
}

TEST_F(NativeBridgeTest, FailuresRaiseJavaExceptionsTheCallerCanCatch) {
    JClass echo("test.Echo");
    JObject released = NewObject("test.Echo", {"x"});
    released.Release();
    // A separate handle, so that releasing it leaves echo usable in the cases below.
    JClass releasedClass("test.Echo");
    releasedClass.Release();
    // Each case makes one failing call and names the Java class and part of the message it
    // expects. They run in order and the last one uninstalls test.Echo, so a case that needs the
    // class has to come before it.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* javaClass;
        const char* inMessage;
    } cases[] = {
        {"unknown class", [] { JClass("com.example.Missing"); }, "java.lang.ClassNotFoundException",
         "Missing"},
        {"unknown class, new", [] { NewObject("com.example.Missing"); }, "java.lang.ClassNotFoundException",
         ""},
        {"unknown method", [&] { echo.CallStatic("nothing"); }, "java.lang.NoSuchMethodError", "nothing()"},
        {"wrong signature", [&] { echo.CallStatic("twice", {"21"}); }, "java.lang.NoSuchMethodError",
         "twice(String)"},
        {"unknown field", [&] { echo.GetStatic("NOPE"); }, "java.lang.NoSuchFieldError", "NOPE"},
        {"no constructor", [] { NewObject("test.Echo", {1}); }, "java.lang.NoSuchMethodError", "<init>(int)"},
        {"released object", [&] { released.Call("greet", {"x"}); }, "java.lang.NullPointerException", ""},
        {"released class", [&] { releasedClass.CallStatic("twice", {1}); }, "java.lang.IllegalStateException",
         ""},
        {"plug-in fault", [&] { echo.CallStatic("boom"); }, "java.lang.RuntimeException", "boom"},
        {"wrong result type", [&] { echo.CallStatic("twice", {1}).AsString(); },
         "java.lang.ClassCastException", "int cannot be cast to String"},
        {"uninstalled class",
         [&] {
             // echo was created while the class was installed, yet its next call must fail:
             // holding a handle does not keep an uninstalled class callable.
             registry_.Uninstall("test.Echo");
             echo.CallStatic("twice", {1});
         },
         "java.lang.ClassNotFoundException", "test.Echo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only JavaException is caught. An exception of another type would leave the loop and fail
        // the test without trying the remaining cases.
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.javaClass(), c.javaClass);
            EXPECT_NE(e.message().find(c.inMessage), std::string::npos) << e.what();
        }
    }
}

TEST_F(NativeBridgeTest, BundleKeepsTypedValuesInPutOrder) {
    JObject bundle = NewObject("android.os.Bundle");
    // Pairs each typed put with its getter. The long is 2^40 = 1099511627776, which does not fit
    // in 32 bits, so a value cut down to an int would show.
    struct Case {
        const char* put;
        const char* key;
        JValue value;
        const char* get;
    } cases[] = {
        {"putString", "s", "x", "getString"},          {"putInt", "i", 3, "getInt"},
        {"putLong", "l", int64_t{1} << 40, "getLong"}, {"putFloat", "f", 0.5f, "getFloat"},
        {"putDouble", "d", 0.25, "getDouble"},         {"putBoolean", "b", true, "getBoolean"},
    };
    for (const Case& c : cases)
        bundle.Call(c.put, {c.key, c.value});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.put);
        JValue read = bundle.Call(c.get, {c.key});
        EXPECT_EQ(read.type(), c.value.type());
        EXPECT_EQ(read.Render(), c.value.Render());
    }
    EXPECT_EQ(bundle.Call("size").AsInt(), 6);
    EXPECT_TRUE(bundle.Call("keySet").AsObject().Call("contains", {"l"}).AsBool());
    // Bundle's getters answer their default for a missing key or one of another type.
    EXPECT_EQ(bundle.Call("getInt", {"s"}).AsInt(), 0);
    // The optional second argument is the default to answer, so 9 comes back instead of 0.
    EXPECT_EQ(bundle.Call("getInt", {"missing", 9}).AsInt(), 9);
    EXPECT_TRUE(bundle.Call("getString", {"missing"}).IsNull());
    EXPECT_THROW(bundle.Call("putInt", {"i", int64_t{3}}), JavaException) << "no putInt(String, long)";

    bundle.Call("putInt", {"s", 4}); // replaces the text, keeps the place
    std::vector<std::string> keys;
    // As<Bundle>() reaches the C++ object behind the handle, because the getters used above cannot
    // show the order of the keys.
    for (const auto& [key, value] : bundle.As<Bundle>()->Entries())
        keys.push_back(key + "=" + value.Render());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"s=4", "i=3", "l=1099511627776L", "f=0.5F", "d=0.25D", "b=true"}));
}

TEST_F(NativeBridgeTest, ArraysListsAndMaps) {
    JValue array =
        JClass("java.lang.reflect.Array").CallStatic("newInstance", {JClass("java.lang.String"), 2});
    JClass arrays("java.lang.reflect.Array");
    // Elements start as null, and set changes the array this JValue refers to rather than a copy,
    // so the render below shows {null, "b"}.
    arrays.CallStatic("set", {array, 1, "b"});
    EXPECT_EQ(arrays.CallStatic("getLength", {array}).AsInt(), 2);
    EXPECT_EQ(array.Render(), "java.lang.String[2]{null, \"b\"}");
    EXPECT_EQ(JClass("java.lang.reflect.Array")
                  .CallStatic("newInstance", {JClass("java.lang.String"), 0})
                  .AsArray()
                  ->elements.size(),
              0u);

    JObject list = NewObject("java.util.ArrayList");
    list.Call("add", {"a"});
    list.Call("add", {7});
    EXPECT_EQ(list.Call("size").AsInt(), 2);
    EXPECT_EQ(list.Call("get", {1}).AsInt(), 7);
    // Index 2 equals the size and is the first one out of range.
    EXPECT_THROW(list.Call("get", {2}), JavaException);

    JObject map = NewObject("java.util.HashMap");
    map.Call("put", {"k", 1});
    // put answers the value it replaces, here 1, and adds no second entry for "k".
    EXPECT_EQ(map.Call("put", {"k", 2}).AsInt(), 1);
    map.Call("put", {3, "three"});
    EXPECT_EQ(map.Call("get", {"k"}).AsInt(), 2);
    EXPECT_TRUE(map.Call("get", {"3"}).IsNull()) << "the text \"3\" is not the number 3";
    // "k" was put twice and 3 once, which makes two entries. Index 1 is read as the entry for 3,
    // so the test relies on entries coming in the order of first insertion.
    JValue entries = map.Call("entrySet").AsObject().Call("toArray");
    ASSERT_EQ(entries.AsArray()->elements.size(), 2u);
    EXPECT_EQ(entries.AsArray()->elements[1].AsObject().Call("getValue").AsString(), "three");
}

TEST_F(NativeBridgeTest, ProxyIsCalledBackOnTheWorkerThread) {
    Testkit::LogCapture log;
    auto proxy = std::make_shared<RecordingProxy>("com.example.Listener");
    NativeWorker worker;
    // The shared_ptr is captured by value, so the job itself keeps the proxy alive until it has
    // run.
    worker.Schedule(std::chrono::milliseconds(5), [proxy] {
        // The last list holds the positions of arguments to hide: argument 0 reaches the listener
        // as "id-1" but is journaled as <hidden>.
        JProxy::Callback(proxy, "OnThing", {"id-1", 3}, {0});
    });
    ASSERT_TRUE(proxy->WaitFor(1));
    EXPECT_EQ(proxy->received()[0].method, "OnThing");
    EXPECT_EQ(proxy->received()[0].args, (std::vector<std::string>{"\"id-1\"", "3"}));
    EXPECT_NE(proxy->received()[0].thread, std::this_thread::get_id());
    // WaitFor returns once Invoke has recorded the call, which can be before the job has ended, so
    // the worker must be idle before the journal is read.
    ASSERT_TRUE(worker.WaitIdle(std::chrono::seconds(5)));
    EXPECT_EQ(registry_.journal().Entries().back().Text(),
              "callback com.example.Listener@" + std::to_string(proxy->id()) + ".OnThing(<hidden>, 3)");

    // What a listener throws stays on the plug-in's side as a log line.
    struct Throwing final : JProxy {
        Throwing() : JProxy("com.example.Listener") {}
        JValue Invoke(std::string_view, const JArgs&) override { throw std::runtime_error("listener broke"); }
    };
    auto throwing = std::make_shared<Throwing>();
    worker.Schedule(std::chrono::milliseconds(0), [throwing] { JProxy::Callback(throwing, "OnThing", {}); });
    ASSERT_TRUE(worker.WaitIdle(std::chrono::seconds(5)));
    EXPECT_TRUE(log.Contains("listener broke"));
}

TEST_F(NativeBridgeTest, StoppedWorkerRunsNothingMore) {
    std::atomic<int> ran{0};
    {
        NativeWorker worker;
        // Due long after the 100 ms wait below, so WaitIdle can succeed only if Stop dropped this
        // job.
        worker.Schedule(std::chrono::seconds(30), [&] { ++ran; });
        worker.Stop();
        worker.Schedule(std::chrono::milliseconds(0), [&] { ++ran; });
        EXPECT_TRUE(worker.WaitIdle(std::chrono::milliseconds(100)));
    }
    // A job may stop its own worker (a listener uninstalling its plug-in) without deadlocking.
    auto worker = std::make_unique<NativeWorker>();
    std::atomic<bool> stopped{false};
    worker->Schedule(std::chrono::milliseconds(0), [&] {
        worker->Stop();
        stopped = true;
    });
    // Polls for up to 500 x 10 ms = 5 s. The flag is set after Stop has returned inside the job,
    // so seeing it means Stop did not wait for its own thread.
    for (int i = 0; i < 500 && !stopped; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(stopped);
    worker.reset();
    EXPECT_EQ(ran, 0);
}

TEST(NativeRegistryTest, TestRegistryIsCurrentWhileItLivesAndStopsItsClasses) {
    struct Stoppable final : NativeClass {
        explicit Stoppable(bool& stopped) : NativeClass("test.Stoppable"), stopped_(stopped) {}
        void Stop() override { stopped_ = true; }
        bool& stopped_;
    };
    // The flags live outside the block because lastStopped is read after the registry, and the
    // classes it held, are gone.
    bool replacedStopped = false, lastStopped = false;
    {
        NativeRegistry registry;
        registry.MakeCurrent();
        EXPECT_EQ(&NativeRegistry::Current(), &registry);
        registry.Install(std::make_shared<Stoppable>(replacedStopped));
        // Both objects carry the name test.Stoppable, so this Install replaces the first and must
        // stop it at once, not when the registry ends.
        registry.Install(std::make_shared<Stoppable>(lastStopped));
        EXPECT_TRUE(replacedStopped) << "a replaced class is stopped";
        EXPECT_FALSE(lastStopped);
        EXPECT_NO_THROW(JClass("test.Stoppable"));
        // The registry provides the standard classes itself; nothing here installs the bundle.
        EXPECT_NO_THROW(JClass("android.os.Bundle"));
    }
    EXPECT_TRUE(lastStopped);
    // With the test registry destroyed, the process-wide one is current again, and it does not
    // know test.Stoppable.
    EXPECT_EQ(&NativeRegistry::Current(), &NativeRegistry::Process());
    EXPECT_THROW(JClass("test.Stoppable"), JavaException);
}

} // namespace
