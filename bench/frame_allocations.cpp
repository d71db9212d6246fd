// Heap allocations of one steady engine frame, per kind of load. Every allocation of the program goes
// through the counting operators below (and Bullet's allocator hooks), so "allocs/frame" is exact.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/threads/MainThread.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <LinearMath/btAlignedAllocator.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

// Atomic because allocations may come from several threads. Relaxed order is enough, since the
// number is only a tally and guards no other data.
std::atomic<long> allocations{0};

// malloc(0) may return null, which would look like a failure here, so an empty request asks for
// one byte. The request is counted before it is tried.
void* Counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// posix_memalign accepts only powers of two that are multiples of a pointer's size, so a smaller
// alignment is raised: with 8-byte pointers, 4 becomes 8. Unlike other aligned allocators, its
// blocks can be released with plain free, and the delete operators rely on that.
void* CountedAligned(std::size_t size, std::size_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = nullptr;
    if (posix_memalign(&p, alignment < sizeof(void*) ? sizeof(void*) : alignment, size ? size : 1) != 0)
        throw std::bad_alloc();
    return p;
}

// Reports failure by returning null, as malloc does, instead of throwing as Counted does.
void* BulletAlloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void* BulletAllocAligned(size_t size, int alignment) {
    return CountedAligned(size, static_cast<std::size_t>(alignment));
}

} // namespace

// Replacement operators must be global, outside the unnamed namespace, to take effect for the
// whole program. They belong together: each new ends in malloc or posix_memalign, so each delete
// can call free. Changing the allocator in one means changing the rest.
void* operator new(std::size_t size) {
    return Counted(size);
}
void* operator new[](std::size_t size) {
    return Counted(size);
}
// The compiler picks this form for types whose alignment exceeds what ordinary new guarantees.
void* operator new(std::size_t size, std::align_val_t a) {
    return CountedAligned(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return CountedAligned(size, static_cast<std::size_t>(a));
}
// Doesn't go through Counted, because that throws, and an exception leaving a noexcept function
// ends the program. Failure is the null from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
// Releases aren't counted: a frame that allocates and frees the same block still counts as one
// allocation.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using namespace Engine;

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override {
        angle += Time::deltaTime() * 90.f;
        transform().SetLocalEulerAngles({0, angle, 0});
    }
};

// What the game's label followers do every frame: find the main camera, project a point.
class ScreenFollower : public Component {
public:
    Vector3 screen;
    // Without a main camera, screen keeps its last value.
    void LateUpdate() override {
        if (Camera* camera = Camera::main()) screen = camera->WorldToScreenPoint(transform().position());
    }
};

class Waiter : public Component {
public:
    int resumed = 0;
    // Goes through three kinds of wait in an endless loop. After the first wait resumed is 1,
    // which is odd, so the condition holds only on a frame whose number divides by 7; after the
    // second it is 2 and holds at once. The lambda captures this, so the component must outlive
    // the routine.
    Routine Wait(float seconds) {
        for (;;) {
            co_await WaitForSeconds(seconds);
            ++resumed;
            co_await WaitUntil([this] { return resumed % 2 == 0 || Time::frameCount() % 7 == 0; });
            co_await NextFrame();
        }
    }
};

class Walker : public Component {
public:
    int inside = 0;
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        // The direction has length 1, so each call moves by 0.01. It turns with phase, which bends
        // the walk into a loop instead of a line out of the trigger.
        GetComponent<CharacterController>()->Move(Vector3(std::sin(phase), 0, std::cos(phase)) * 0.01f);
    }
    void OnTriggerStay(Collider&) override { ++inside; }
};

// Moves the held finger a little every frame, as a thumb on the joystick does.
class Thumb : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime() * 3.f;
        // Circles the point (230, 240) with radius 30, so x stays between 200 and 260. It moves
        // touch 0, which Populate has put down.
        Input::InjectTouchMove(0, {230 + 30 * std::cos(phase), 240 + 30 * std::sin(phase)});
    }
};

// A crate resting on the floor, reading its contacts every step.
class Crate : public Component {
public:
    float depth = 0;
    void OnCollisionStay(Collision& collision) override {
        for (int i = 0; i < collision.contactCount(); ++i)
            depth += collision.GetContact(i).separation;
    }
};

// A character's look: an animator fed every frame, a looping effect and sound.
class Character : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        auto* animator = GetComponent<Animator>();
        // The flag changes with the sign of the sine, about every 3.14 seconds of game time, so
        // the animator keeps getting changes. MoveSpeed below stays between 0 and 1.
        animator->SetBool("IsMoving", std::sin(phase) > 0);
        animator->SetFloat("MoveSpeed", 0.5f + 0.5f * std::cos(phase));
        transform().SetPosition({std::sin(phase) * 3, 0, std::cos(phase) * 3});
    }
};

// Bit flags, so loads can be combined. kAll is the sum of the eight bits, 1 + 2 + 4 + ... + 128 =
// 255, and has to grow when a bit is added.
enum Load : unsigned {
    kUpdates = 1,
    kRoutines = 2,
    kTweens = 4,
    kController = 8,
    kFinger = 16,
    kCamera = 32,
    kDrag = 64,
    kLook = 128,
    kAll = 255,
};

// Builds the objects for each bit that is set. Create takes no world, so the caller must have made
// one first.
void Populate(unsigned load) {
    if (load & kCamera) {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        cam.transform().SetPosition({0, 10, -10});
        for (int i = 0; i < 10; ++i)
            GameObject::Create("label").AddComponent<ScreenFollower>();
    }
    if (load & kLook) {
        // Static, so that it outlives the world whose animator refers to it. Later calls assign
        // the same contents again.
        static AnimatorController controller;
        using Type = AnimatorControllerParameterType;
        // These names have to match the strings that Character passes to SetBool and SetFloat.
        controller.parameters = {{"IsMoving", Type::Bool, 0, 0, false},
                                 {"MoveSpeed", Type::Float, 0, 0, false}};
        controller.layers = {{"Base", {"Idle", "Walk"}, "Idle", 1.f}};
        GameObject& hero = GameObject::Create("hero");
        hero.AddComponent<Animator>().controller = Ref<AnimatorController>(&controller);
        hero.AddComponent<ParticleSystem>();
        auto& sound = hero.AddComponent<AudioSource>();
        sound.clip = AudioClip("steps", 0.5f);
        sound.loop = true;
        sound.Play();
        hero.AddComponent<Character>();
        GameObject& cam = GameObject::Create("brain camera");
        cam.AddComponent<Camera>();
        cam.AddComponent<CameraBrain>();
        // Priorities 10 and 11, so the two cameras never tie. Both follow the hero, which moves
        // every frame.
        for (int i = 0; i < 2; ++i) {
            auto& v = GameObject::Create("virtual camera").AddComponent<VirtualCamera>();
            v.priority = 10 + i;
            v.follow = Ref<Transform>(&hero.transform());
            v.lookAt = Ref<Transform>(&hero.transform());
        }
    }
    if (load & kUpdates)
        for (int i = 0; i < 100; ++i)
            GameObject::Create("spinner").AddComponent<Spinner>();
    if (load & kRoutines)
        for (int i = 0; i < 100; ++i) {
            auto& w = GameObject::Create("waiter").AddComponent<Waiter>();
            // Waits run from 0.05 to 0.14 seconds, ten waiters for each length, so the routines
            // don't all resume on the same frame.
            w.StartCoroutine(w.Wait(0.05f + 0.01f * static_cast<float>(i % 10)));
        }
    if (load & kTweens)
        for (int i = 0; i < 20; ++i) {
            GameObject& go = GameObject::Create("tweened");
            Transform* t = &go.transform();
            float* sum = new float(0); // lives as long as the benchmark's world
            const Vector3 offset(static_cast<float>(i), 1, 2);
            Tweens::Move(*t, offset + Vector3(0, 2, 0), 0.5f)
                .SetLoops(-1, LoopType::Yoyo)
                .OnUpdate(
                    [t, sum, offset, i] { *sum += t->position().y + offset.x + static_cast<float>(i); });
            Tweens::Value(
                0, 1, 0.7f, [sum, offset, t](float v) { *sum += v * offset.z + t->position().x; }, t)
                .SetLoops(-1, LoopType::Restart);
        }
    if (load & kController) {
        // A character controller walking inside a trigger, and a crate resting on the floor.
        GameObject& zone = GameObject::Create("zone");
        auto& box = zone.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {10, 4, 10};
        GameObject& walker = GameObject::Create("walker");
        // The zone is centred on the origin and 4 high, from -2 to 2, so the walker starts inside
        // it.
        walker.transform().SetPosition({0, 1, 0});
        walker.AddComponent<CharacterController>();
        walker.AddComponent<Walker>();
        GameObject& floor = GameObject::Create("floor");
        // The floor is 1 thick, so a centre at -0.5 puts its top at height 0. The crate's centre
        // starts half a unit above that.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {40, 1, 40};
        GameObject& crate = GameObject::Create("crate");
        crate.transform().SetPosition({5, 0.5f, 5});
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>();
        crate.AddComponent<Crate>();
    }
    if (load & kDrag) GameObject::Create("thumb").AddComponent<Thumb>();
    // Dragging needs the same canvas and held touch as holding still, so either bit builds them.
    // With both set they are built once, and Thumb is what makes the finger move.
    if (load & (kFinger | kDrag)) {
        GameObject& canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
        canvasGo.AddComponent<Canvas>();
        GameObject& area = GameObject::CreateWith<RectTransform>("Joystick");
        area.transform().SetParent(&canvasGo.transform(), false);
        auto& art = static_cast<RectTransform&>(area.transform());
        art.SetAnchorMin({0, 0});
        art.SetAnchorMax({1, 0.5f});
        art.SetSizeDelta({0, 0});
        area.AddComponent<Image>();
        GameObject& background = GameObject::CreateWith<RectTransform>("Background");
        background.transform().SetParent(&area.transform(), false);
        static_cast<RectTransform&>(background.transform()).SetSizeDelta({200, 200});
        background.AddComponent<Image>();
        GameObject& handle = GameObject::CreateWith<RectTransform>("Handle");
        handle.transform().SetParent(&background.transform(), false);
        static_cast<RectTransform&>(handle.transform()).SetSizeDelta({80, 80});
        handle.AddComponent<Image>();
        // Added once Background and Handle are in place beneath the area.
        area.AddComponent<FloatingJoystick>();
        // Eight buttons 80 apart, with x from -300 to 260.
        for (int i = 0; i < 8; ++i) {
            GameObject& button = GameObject::CreateWith<RectTransform>("Button");
            button.transform().SetParent(&canvasGo.transform(), false);
            static_cast<RectTransform&>(button.transform()).SetAnchoredPosition({-300.f + 80.f * i, 600});
            button.AddComponent<Image>();
        }
        // The finger goes down and moves by (30, 40), a distance of 50. No release is injected, so
        // it stays held through the measured frames.
        Input::InjectTouchDown(0, {200, 200});
        Input::InjectTouchMove(0, {230, 240});
    }
}

// One benchmark body for all loads. The hooks are set before the world exists, because Bullet then
// releases memory through free: a block from its default aligned allocator must not end up there.
void BM_SteadyFrameAllocations(benchmark::State& state, unsigned load) {
    btAlignedAllocSetCustom(BulletAlloc, std::free);
    btAlignedAllocSetCustomAligned(BulletAllocAligned, std::free);
    MainThread::Record();
    {
        World world;
        Populate(load);
        // Long enough for every wait, loop and contact to have come round at least once.
        world.StepFrames(240);
        // Read after the warm-up, so building the scene and its first frames don't count. The
        // total is taken straight after the loop, before the counter is stored and the world
        // destroyed.
        const long before = allocations.load();
        for (auto _ : state)
            world.Step();
        const long total = allocations.load() - before;
        // Already divided by the iterations, so it is stored as a plain value: 480 allocations
        // over 240 frames are shown as 2.
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
    }
}
// With no bits set Populate adds nothing, so this shows what an empty world costs and is the
// baseline for the others.
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, idle, 0u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, updates100, unsigned{kUpdates})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, routines100, unsigned{kRoutines})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, tweens20, unsigned{kTweens})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, physicsContacts, unsigned{kController})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, heldFinger, unsigned{kFinger})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, mainCameraLookups, unsigned{kCamera})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, draggingFinger, unsigned{kDrag})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, characterLook, unsigned{kLook})->Unit(benchmark::kMicrosecond);
// All loads in one world, which also shows costs that arise only when they run together.
BENCHMARK_CAPTURE(BM_SteadyFrameAllocations, everything, unsigned{kAll})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
