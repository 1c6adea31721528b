/*
 * Checks how the sound manager plays, drops, pauses and refuses effects and music, on a headless
 * audio device with the shipped clips. A test adjusts world.config, calls Launch to build the
 * root, and then drives the manager directly. Outcomes are read from the device's voices, the
 * source objects the manager creates, the log, or the manager's own queries. Sound depends on two
 * switches, the configuration's and the player's stored one; the second can be toggled only after
 * Launch, because the store is part of the root.
 */
#include "gameutils/sound/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "gameutils/sound/sound_resources_manager.h"
#include "tests/gameutils/support/root_builder.h"

namespace Orvane::GameUtils {
namespace {

using testing::RootBuilder;

// The services' root with a sound manager, over the shipped clips; both configuration
// switches on unless a test turns them off before Launch.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    world.config.SoundEffect = true;
    world.config.SoundMusic = true;
  }
  // Build copies the configuration into the root, so changes to world.config after this call have
  // no effect. `sound` is null until then.
  void Launch() {
    sound = world.Build([](engine::GameObject& root) { return root.AddComponent<SoundManager>(); });
  }
  /// Voices the device is playing (or holding paused) with the clip `name`.
  int VoicesOf(const std::string& name) {
    // Counts by clip and not by source, so two overlapping plays on one source count as 2.
    int n = 0;
    for (const auto& voice : world.platform.audio().voices()) n += voice.clip->name() == name;
    return n;
  }
  /// Child objects of the sound manager named `name`.
  int ObjectsNamed(const std::string& name) const {
    // Looks at direct children only; a source placed under another object, as for spatial effects,
    // is not counted.
    int n = 0;
    for (const auto& child : sound->transform().children()) n += child->name() == name;
    return n;
  }
  // Advances by an exact time, which lets a test land inside or outside the repeat window.
  void Frame(double seconds) { world.platform.Step(seconds); }

  // Declared before the world, so it is already capturing while the engine is built and is
  // destroyed after it.
  engine::LogCapture log;
  RootBuilder world;
  // Owned by the root object in the scene; the fixture only borrows it.
  SoundManager* sound = nullptr;
};

// The lists are compared in order, so a new clip has to be added at its alphabetical place in the
// expected names.
TEST_F(SoundTest, LoadsEveryShippedClipByName) {
  Launch();
  std::vector<std::string> effects, musics;
  for (const auto& [name, clip] : sound->resources()->effects) effects.push_back(name);
  for (const auto& [name, clip] : sound->resources()->musics) musics.push_back(name);
  EXPECT_EQ(effects, (std::vector<std::string>{"AirStyle", "Boost", "Crash", "Diamond", "Jump", "Lose", "MinigameMiss",
                                               "MinigameSuccess", "Ramp", "Ring", "Roll", "Splash", "Tap", "Tornado",
                                               "Win"}));
  EXPECT_EQ(musics, std::vector<std::string>{"MainTheme"});
  EXPECT_EQ(sound->resources()->gameObject().name(), "SoundResourcesManager");
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

// Plays are asked for at 0, 0.01 and 0.05 s. The second is dropped and the third is heard, so the
// window is longer than 0.01 s and over by 0.05 s. Both voices share one source object, so a
// repeat must not cut off the first play.
TEST_F(SoundTest, RepeatsWithinTheWindowPlayOnceOnOneSource) {
  Launch();
  sound->PlayEffect("Diamond");
  Frame(0.01);
  sound->PlayEffect("Diamond");  // 0.01 s later: dropped
  Frame(0.04);
  EXPECT_EQ(VoicesOf("Diamond"), 1);
  sound->PlayEffect("Diamond");  // 0.05 s after the first: plays again
  Frame(0.01);
  EXPECT_EQ(VoicesOf("Diamond"), 2);
  EXPECT_EQ(ObjectsNamed("AudioSourceEffects-Diamond"), 1);
}

// The second "left" comes at the same moment as the first and is dropped, while "right" is not
// held back by it. The key is not part of the object's name, so both sources are found under
// "AudioSourceEffects-Tap".
TEST_F(SoundTest, KeysGetTheirOwnSourceAndWindow) {
  Launch();
  sound->PlayEffect("Tap", 1, "left");
  sound->PlayEffect("Tap", 1, "right");
  sound->PlayEffect("Tap", 1, "left");
  Frame(0.01);
  EXPECT_EQ(VoicesOf("Tap"), 2);
  EXPECT_EQ(ObjectsNamed("AudioSourceEffects-Tap"), 2);
}

TEST_F(SoundTest, VolumeAndPitchReachTheSource) {
  Launch();
  sound->PlayEffect("Splash", 0.4f, 1.5f);
  engine::AudioSource* source = sound->GetEffectAudioSource("Splash");
  ASSERT_TRUE(source);
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
  EXPECT_FALSE(source->loop());
  EXPECT_EQ(source->clip(), nullptr);  // a one-shot leaves the source's own clip alone
}

TEST_F(SoundTest, EitherSwitchOffSilencesEffects) {
  for (bool configOn : {false, true}) {
    // A separate world for each pass; the fixture's own is never launched here. The first pass has
    // the configuration off, the second has it on and the player's switch off.
    RootBuilder other;
    other.config.SoundEffect = configOn;
    auto* manager = other.Build([](engine::GameObject& root) { return root.AddComponent<SoundManager>(); });
    if (configOn) other.store().ToggleSoundEffect();  // the player's switch off
    manager->PlayEffect("Win");
    other.platform.Step(0.01);
    EXPECT_TRUE(other.platform.audio().voices().empty()) << configOn;
    // A silenced effect must not leave a source object behind either.
    EXPECT_EQ(manager->transform().childCount(), 1) << configOn;  // the clip loader only
  }
}

TEST_F(SoundTest, UnknownEffectIsOneErrorLine) {
  Launch();
  sound->PlayEffect("Nope");
  EXPECT_EQ(log.Count("[SOUNDMANAGER] EFFECT NOT FOUND Nope"), 1);
  // The total equals the count above, so the missing clip causes no second message elsewhere.
  EXPECT_EQ(log.Problems(), 1);
  EXPECT_EQ(ObjectsNamed("AudioSourceEffects-Nope"), 0);
}

TEST_F(SoundTest, PauseAppliesToLoopingEffectsPlayedWithoutKey) {
  Launch();
  // The arguments after the name are volume, pitch and loop; Crash below adds a key.
  sound->PlayEffect("Boost", 1, 1, true);
  sound->PlayEffect("Tap");
  sound->PlayEffect("Crash", 1, 1, true, "k");
  Frame(0.01);
  engine::AudioSource* boost = sound->GetEffectAudioSource("Boost");
  ASSERT_TRUE(boost);
  EXPECT_TRUE(boost->loop());
  sound->PauseEffect("Boost");
  EXPECT_TRUE(boost->isPaused());
  sound->UnPauseEffect("Boost");
  EXPECT_FALSE(boost->isPaused());

  // Starts the count afresh, so that Problems covers just the three calls that follow.
  log.Clear();
  sound->PauseEffect("Tap");    // played, but never looping
  sound->PauseEffect("Crash");  // looping, but under a key
  sound->PauseEffect("Win");    // never played
  EXPECT_EQ(log.Count("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Tap"), 1);
  // Only Tap may be reported; the keyed and the never played effect are passed over silently. This
  // has to come before the next lookup, which logs an error of its own.
  EXPECT_EQ(log.Problems(), 1) << log.Joined();
  EXPECT_EQ(sound->GetEffectAudioSource("Win"), nullptr);
  EXPECT_EQ(log.Count("[SOUNDMANAGER] EFFECT NOT FOUND Win"), 1);
}

TEST_F(SoundTest, SpatialEffectsFollowTheirParent) {
  Launch();
  engine::GameObject* rival = world.engine.scene().CreateGameObject("Rival");
  rival->transform().SetLocalPosition({5, 0, 3});
  // The last two arguments are the object to follow and the distance checked below as maxDistance.
  sound->PlayEffect("Boost", 1, 1, rival, 25);
  ASSERT_EQ(rival->transform().childCount(), 1);
  engine::GameObject& holder = *rival->transform().children().front();
  EXPECT_EQ(holder.name(), "AudioSourceEffects-Boost");
  auto* source = holder.GetComponent<engine::AudioSource>();
  EXPECT_FLOAT_EQ(source->spatialBlend(), 1);
  EXPECT_FLOAT_EQ(source->maxDistance(), 25);
  EXPECT_EQ(source->rolloffMode(), engine::RolloffMode::Linear);
  // A zero local position puts the source exactly at its parent, here (5, 0, 3), and being a child
  // it moves along with it.
  EXPECT_EQ(holder.transform().localPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(SoundTest, MusicLoopsAndFollowsThePlayersSwitch) {
  Launch();
  sound->PlayMusic("MainTheme");
  Frame(0.01);
  engine::Transform* holder = sound->transform().Find("AudioSourceMusics");
  ASSERT_TRUE(holder);
  auto* music = holder->gameObject().GetComponent<engine::AudioSource>();
  EXPECT_TRUE(music->loop());
  // No volume was passed, so this is the default for music.
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(sound->PlayingMusic(), "MainTheme");

  sound->PauseMusic();  // an ad starts
  // Paused music reports an empty name, although it can still be resumed.
  EXPECT_EQ(sound->PlayingMusic(), "");
  world.store().ToggleSoundMusic();
  sound->UnPauseMusic();  // the ad ends; the player turned music off meanwhile
  // The end of the ad must not override the player's choice: UnPauseMusic checks the stored switch
  // first.
  EXPECT_TRUE(music->isPaused());
  world.store().ToggleSoundMusic();
  // Brings the music in line with the stored switch, in either direction; it is called after each
  // toggle from here on.
  sound->CheckStartStopMusic();
  EXPECT_FALSE(music->isPaused());
  EXPECT_EQ(sound->PlayingMusic(), "MainTheme");
  world.store().ToggleSoundMusic();
  sound->CheckStartStopMusic();
  EXPECT_TRUE(music->isPaused());

  sound->StopMusic();
  // Stopping lets go of the clip, unlike pausing, but the source itself remains and can still be
  // read.
  EXPECT_EQ(music->clip(), nullptr);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(sound->PlayingMusic(), "");
}

// Calls each music method without a source, so all of them have to cope with its absence, and none
// may create one.
TEST_F(SoundTest, MusicSwitchedOffByConfigurationNeverMakesItsSource) {
  world.config.SoundMusic = false;
  Launch();
  sound->PlayMusic("MainTheme");
  sound->PauseMusic();
  sound->UnPauseMusic();
  sound->StopMusic();
  sound->CheckStartStopMusic();
  EXPECT_FALSE(sound->CanMusic());
  EXPECT_EQ(ObjectsNamed("AudioSourceMusics"), 0);
}

TEST_F(SoundTest, MusicAskedForWithThePlayersSwitchOffStartsWhenTheSwitchTurnsOn) {
  Launch();
  world.store().ToggleSoundMusic();
  sound->PlayMusic("MainTheme", 0.3f);
  // The switch is still off, so this call must neither start the music nor create its source.
  sound->CheckStartStopMusic();
  EXPECT_EQ(sound->PlayingMusic(), "");
  EXPECT_EQ(ObjectsNamed("AudioSourceMusics"), 0);

  world.store().ToggleSoundMusic();
  // The name is not passed again: the manager has to remember the earlier request and start it
  // now, with a single voice.
  sound->CheckStartStopMusic();
  Frame(0.01);
  EXPECT_EQ(sound->PlayingMusic(), "MainTheme");
  EXPECT_EQ(VoicesOf("MainTheme"), 1);
  sound->PauseMusic();
  EXPECT_EQ(sound->PlayingMusic(), "");
}

// A value of 2 would pass a test for non-zero but must count as off; only 1 allows music.
TEST_F(SoundTest, MusicNeedsTheStoredSwitchToBeExactlyOne) {
  Launch();
  world.store().SetInt(OVDataManager::SOUNDMUSIC, 2);
  EXPECT_FALSE(sound->CanMusic());
  world.store().SetInt(OVDataManager::SOUNDMUSIC, 1);
  EXPECT_TRUE(sound->CanMusic());
  // Asked for with the switch back at 1, so the request gets as far as looking up the clip.
  sound->PlayMusic("Nope");
  EXPECT_EQ(log.Count("[SOUNDMANAGER] MUSIC NOT FOUND Nope"), 1);
}

}  // namespace
}  // namespace Orvane::GameUtils
