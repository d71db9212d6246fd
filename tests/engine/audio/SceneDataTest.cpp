/*
 * Checks that camera, animation and audio components come out of JSON files with the values
 * written there. One test loads the mixer asset through a new world's loader as it stands; the
 * other writes its own assets and scene to a temporary directory, points the loader at it, steps
 * one frame and reads the live components. That frame matters because the camera's size ends up
 * driven by a virtual camera and not by the camera's own field.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FramingBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(SceneDataTest, ShippedMixerExposesMusicAndEffects) {
    Testkit::TestWorld tw;
    auto& mixer = ContentLoader::Of(tw.world()).LoadAsset<AudioMixer>("audio/GameMixer");
    // Starts at 1 so that, for the first name, the 0 expected below has to come from GetFloat.
    float value = 1.f;
    for (const char* name : {"Music", "Effects"}) {
        EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
        EXPECT_FLOAT_EQ(value, 0.f) << name;
        ASSERT_NE(mixer.FindGroup(name), nullptr) << name;
    }
    EXPECT_NE(mixer.FindGroup("Master"), nullptr);
    // Compares addresses: the group inside the mixer must be the very object the loader hands out
    // for its path, not a second copy.
    EXPECT_EQ(mixer.FindGroup("Effects"), &ContentLoader::Of(tw.world()).LoadAsset("audio/Effects"));
}

// A scene file holding every camera, animation and audio component with its fields.
TEST(SceneDataTest, SceneFilesHoldCameraAnimationAndAudioComponents) {
    // Declared outside the block that holds the world, so the directory is still there while the
    // world is torn down.
    const Testkit::TempDir dir;
    // The bool defaults to true and the default state is second in its list, so an animator that
    // fell back to false or to the first state would fail the checks below.
    dir.Write("assets/anim/Carrier.json", R"({"type": "Engine.AnimatorController", "fields": {
        "parameters": [{"name": "IsCarrying", "type": "Bool", "defaultBool": true},
                       {"name": "happyTrigger", "type": "Trigger"}],
        "layers": [{"name": "Base", "states": ["Idle", "Breathing"], "defaultState": "Breathing"}]}})");
    dir.Write("assets/audio/Effects.json", R"({"type": "Engine.AudioMixerGroup"})");
    // The camera asks for size 11 and the follow camera's lens for 9, so the two sources can be
    // told apart. The follow field names object 4, which comes later in the file, so references
    // have to resolve whatever the order.
    dir.Write("scenes/Media.json", R"({"objects": [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Engine.Camera", "fields": {"orthographic": true, "orthographicSize": 11, "farClipPlane": 300}},
            {"type": "Engine.CameraBrain", "fields": {"defaultBlend": 0.5}}]},
        {"id": 2, "name": "Follow", "components": [
            {"type": "Engine.VirtualCamera", "fields": {"priority": 20, "follow": {"id": 4},
                                                         "lens": {"orthographicSize": 9}}}]},
        {"id": 3, "name": "Body", "parent": 2, "components": [
            {"type": "Engine.FramingBody", "fields": {"trackedObjectOffset": [0, 2, 0], "cameraDistance": 15}}]},
        {"id": 4, "name": "Player", "components": [
            {"type": "Engine.Animator", "fields": {"controller": "anim/Carrier", "speed": 1.5}},
            {"type": "Engine.AudioSource", "fields": {"clip": "take", "volume": 4, "pitch": 0.7, "loop": true,
                                                       "playOnAwake": false, "outputAudioMixerGroup": "audio/Effects"}},
            {"type": "Engine.ParticleSystem", "fields": {"duration": 2, "loop": false, "playOnAwake": false}}]}
    ]})");

    {
        Testkit::TestWorld tw;
        // Has to come before LoadScene, which looks for scenes/Media.json under the directory
        // given here.
        ContentLoader::Of(tw.world()).Configure(tw.registry(), dir.path());
        ContentLoader::Of(tw.world()).LoadScene("Media");
        // One frame lets the brain choose the virtual camera and pass its lens on, taking the
        // camera's size from 11 to 9.
        tw.StepFrames(1);

        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->orthographic);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 9.f) << "driven by the follow camera's lens";
        auto* brain = camera->GetComponent<CameraBrain>();
        ASSERT_NE(brain, nullptr);
        EXPECT_FLOAT_EQ(brain->defaultBlend, 0.5f);
        VirtualCamera* follow = brain->ActiveVirtualCamera();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->priority, 20);
        // The body sits on the child object "Body", yet the virtual camera on its parent finds it.
        ASSERT_NE(follow->body(), nullptr);
        EXPECT_FLOAT_EQ(follow->body()->cameraDistance, 15.f);
        EXPECT_EQ(follow->follow->gameObject().name(), "Player");

        GameObject* player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        auto* animator = player->GetComponent<Animator>();
        ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
        EXPECT_TRUE(animator->GetBool("IsCarrying"));
        EXPECT_EQ(animator->GetCurrentStateName(0), "Breathing");
        EXPECT_FLOAT_EQ(animator->speed, 1.5f);

        auto* source = player->GetComponent<AudioSource>();
        EXPECT_EQ(source->clip.name, "take");
        EXPECT_FLOAT_EQ(source->volume(), 1.f) << "an out-of-range value from a file reads clamped";
        EXPECT_FLOAT_EQ(source->pitch(), 0.7f);
        EXPECT_TRUE(source->loop);
        // A frame has passed since loading, so a source that ignored playOnAwake would have had
        // its chance to start.
        EXPECT_FALSE(source->isPlaying());
        // Stops the test on an empty reference, as the next line dereferences it.
        ASSERT_TRUE(source->outputAudioMixerGroup);
        EXPECT_EQ(source->outputAudioMixerGroup->name(), "Effects");

        auto* particles = player->GetComponent<ParticleSystem>();
        EXPECT_FLOAT_EQ(particles->duration, 2.f);
        EXPECT_FALSE(particles->loop);
        EXPECT_FALSE(particles->isPlaying());
    }
}

} // namespace
