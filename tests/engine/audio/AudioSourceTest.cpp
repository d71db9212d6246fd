/*
 * Plays clips through an audio source and checks both its playing state and the journal in which
 * the world's audio module records each play. Playing ends by the scaled game clock, so the tests
 * step the world and look just before and just after the expected end. The journal and the mixer
 * also have tests of their own, which need no world.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        effects.SetName("Effects");
        GameObject& go = tw.Create("StackSystem");
        // The source is set up while its object is inactive, so the mixer group is already in
        // place when it first becomes active.
        go.SetActive(false);
        source = &go.AddComponent<AudioSource>();
        source->outputAudioMixerGroup = Ref<AudioMixerGroup>(&effects);
        go.SetActive(true);
    }
    // The journal belongs to the audio module of this test's world, so it holds plays made in this
    // world.
    AudioJournal& journal() { return AudioModule::Of(tw.world()).journal(); }

    Testkit::TestWorld tw;
    AudioMixerGroup effects;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PitchAndVolumeStayInTheirRanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float set, pitch, volume;
    };
    // Pitch is kept within -3 to 3 and volume within 0 to 1. NaN must land on the lower bound
    // instead of passing through, since it fails ordinary comparisons.
    const Case cases[] = {{0.4f, 0.4f, 0.4f}, {5.f, 3.f, 1.f}, {-7.f, -3.f, 0.f}, {nan, -3.f, 0.f}};
    for (const Case& c : cases) {
        source->SetPitch(c.set);
        source->SetVolume(c.set);
        EXPECT_FLOAT_EQ(source->pitch(), c.pitch) << c.set;
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.set;
    }
}

TEST_F(AudioSourceTest, OneShotsAreJournaledAndEndAfterLengthOverPitchOfScaledTime) {
    source->SetVolume(0.8f);
    source->SetPitch(2.f);
    source->PlayOneShot(AudioClip("take", 1.f), 0.5f);
    ASSERT_EQ(journal().entries().size(), 1u);
    const PlayedClip& played = *journal().Last();
    EXPECT_EQ(played.clip, "take");
    EXPECT_FLOAT_EQ(played.pitch, 2.f);
    // The recorded volume is the source's times the one given with the shot: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(played.volume, 0.4f);
    EXPECT_EQ(played.group, "Effects");
    EXPECT_TRUE(played.oneShot);
    EXPECT_EQ(played.source, "StackSystem");

    EXPECT_TRUE(source->isPlaying());
    // A 1 s clip at pitch 2 lasts 0.5 s, so it still plays at 0.45 s and is over at 0.55 s.
    tw.RunFor(0.45);
    EXPECT_TRUE(source->isPlaying());
    tw.RunFor(0.1);
    EXPECT_FALSE(source->isPlaying());

    // Half speed game clock: the same clip lasts twice as long; a negative pitch plays as long as its size.
    Time::SetTimeScale(0.5f);
    source->SetPitch(-2.f);
    source->PlayOneShot(AudioClip("take", 1.f));
    // At pitch -2 the clip takes 0.5 s of scaled time, which is 1 s of stepped time at half speed.
    // The checks fall at 0.95 s and 1.05 s.
    tw.RunFor(0.95);
    EXPECT_TRUE(source->isPlaying());
    tw.RunFor(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(journal().Count("take"), 2u);
}

TEST_F(AudioSourceTest, ClipLoopsUntilStoppedAndNamedClipsTakeTheirLengthFromTheModule) {
    AudioModule::Of(tw.world()).SetClipLength("music", 0.5f);
    // The clip carries no length of its own here, so the 0.5 s registered under its name applies.
    source->clip = AudioClip("music");
    source->loop = true;
    source->Play();
    tw.RunFor(2);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->loop = false;
    source->Play();
    tw.RunFor(0.4);
    EXPECT_TRUE(source->isPlaying());
    tw.RunFor(0.2);
    EXPECT_FALSE(source->isPlaying());
    // The looped run covered about four clip lengths yet counts once: the journal records calls to
    // Play, not repeats.
    EXPECT_EQ(journal().Count("music"), 2u);
    EXPECT_FALSE(journal().Last()->oneShot);
}

TEST_F(AudioSourceTest, DisabledSourcesAndEmptyClipsPlayNothing) {
    Testkit::LogCapture log;
    source->PlayOneShot(AudioClip());
    source->SetEnabled(false);
    source->PlayOneShot(AudioClip("take", 1.f));
    source->clip = AudioClip("loop", 1.f);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(journal().total(), 0u);
    // One warning each for the empty clip, the one-shot on the disabled source and Play on the
    // disabled source. None of them reaches the journal.
    EXPECT_EQ(log.Count(LogSeverity::Warning), 3);

    // Enabling plays the clip when playOnAwake is set; disabling stops it.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    // Deactivating the whole object has to stop the clip just as disabling the component does.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioJournalTest, KeepsTheMostRecentPlaysAndCountsAll) {
    AudioJournal journal;
    // Five entries more than fit are added, so clip0 to clip4 are dropped from the front while
    // total still counts them.
    for (size_t i = 0; i < AudioJournal::kCapacity + 5; ++i) {
        PlayedClip entry;
        entry.clip = "clip" + std::to_string(i);
        journal.Add(entry);
    }
    EXPECT_EQ(journal.entries().size(), AudioJournal::kCapacity);
    EXPECT_EQ(journal.total(), AudioJournal::kCapacity + 5);
    EXPECT_EQ(journal.entries().front().clip, "clip5");
}

TEST(AudioMixerTest, OnlyExposedParametersTakeFiniteValues) {
    AudioMixer mixer;
    mixer.exposedParameters = {{"Music", 0.f}, {"Effects", 0.f}};
    float value = 1.f;
    EXPECT_TRUE(mixer.SetFloat("Music", -80.f));
    EXPECT_TRUE(mixer.GetFloat("Music", value));
    EXPECT_FLOAT_EQ(value, -80.f);
    EXPECT_TRUE(mixer.GetFloat("Effects", value));
    EXPECT_FLOAT_EQ(value, 0.f);

    Testkit::LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("Master", -10.f));
    EXPECT_FALSE(mixer.GetFloat("Master", value));
    // A refused set must not create the parameter as a side effect.
    EXPECT_EQ(mixer.exposedParameters.count("Master"), 0u);
    // Infinity is refused even for an exposed name, and the earlier value of 0 stays in place.
    EXPECT_FALSE(mixer.SetFloat("Effects", std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(mixer.GetFloat("Effects", value));
    EXPECT_FLOAT_EQ(value, 0.f);
}

} // namespace
