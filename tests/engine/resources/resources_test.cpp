/*
 * Checks how asset files below a root become shared, typed objects, and what is logged when they
 * cannot. Tests fill a temporary root with small files, some generated byte by byte and some
 * copied, then ask Resources for a type and a path without extension. The loader for that type
 * picks the file by its extensions and decodes it. Later loads share the result for as long as
 * someone holds it. Failures return null and leave a line in the captured log, which the tests
 * count and search.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/field_registry.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/font.h"
#include "tests/engine/resources/temp_root.h"

namespace engine {
namespace {

using testing::TempRoot;

// SR_SOURCE_DIR has to be a macro for a string literal, because adjacent literals are joined at
// compile time.
const char* const kFixtures = SR_SOURCE_DIR "/tests/engine/resources/fixtures";
// Must exist on the machine running the tests; copy_file throws when it does not, and the test
// fails there.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Appends the low byte first, as WAV requires, whatever the byte order of the host. For example
// 22050 is 0x5622 and becomes the bytes 22 56.
void PutU16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
// Low half first, then high half: 88200 is 0x15888 and becomes 88 58 01 00.
void PutU32(std::string& s, unsigned v) {
  PutU16(s, v & 0xffff);
  PutU16(s, v >> 16);
}

// 16-bit PCM with an odd-sized chunk before the samples, as editors write them.
std::string StereoWav(const std::vector<std::int16_t>& samples) {
  std::string fmt, body = "WAVE";
  // Fields in the order the format fixes: PCM, 2 channels, 22050 frames a second, 88200 bytes a
  // second, 4 bytes per frame, 16 bits per sample. Together they take 16 bytes.
  PutU16(fmt, 1);
  PutU16(fmt, 2);
  PutU32(fmt, 22050);
  PutU32(fmt, 22050 * 4);
  PutU16(fmt, 4);
  PutU16(fmt, 16);
  body += "fmt ";
  PutU32(body, static_cast<unsigned>(fmt.size()));
  body += fmt;
  body += "LIST";
  // The stated size leaves out the padding byte. A reader has to skip 4 bytes, not 3, or it will
  // miss the "data" tag that follows.
  PutU32(body, 3);
  body += std::string("abc") + '\0';  // padded to an even length
  body += "data";
  PutU32(body, static_cast<unsigned>(samples.size() * 2));
  for (std::int16_t v : samples) PutU16(body, static_cast<std::uint16_t>(v));
  std::string wav = "RIFF";
  // Covers everything after this field, "WAVE" included. Six samples give 4 + 24 + 12 + 20 = 60.
  PutU32(wav, static_cast<unsigned>(body.size()));
  return wav + body;
}

void WritePng(const TempRoot& root, const std::string& relative, int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4));
  for (int i = 0; i < w * h; ++i) {
    // Red encodes the pixel index, row by row. In a 3 by 2 image pixel (2, 1) has index 5 and so
    // red 50. Values wrap from index 26 on, so larger images would repeat them.
    rgba[static_cast<size_t>(i * 4)] = static_cast<std::uint8_t>(i * 10);
    rgba[static_cast<size_t>(i * 4 + 3)] = 255;
  }
  std::filesystem::create_directories(std::filesystem::path(root.path() + "/" + relative).parent_path());
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper; the
  // calling test carries on.
  ASSERT_TRUE(stbi_write_png((root.path() + "/" + relative).c_str(), w, h, 4, rgba.data(), w * 4));
}

class ResourcesTest : public ::testing::Test {
 protected:
  TempRoot root;
  ComponentRegistry registry;
  // Declared after root and registry because its initializer uses both.
  Resources resources{root.path(), registry};
  LogCapture log;
};

TEST(ResourcePath, NormalizesOrRefuses) {
  // Some results are easy to misjudge: "a/.." is refused although it would end up inside the root,
  // "..." is an ordinary name, and an empty path is accepted as the root itself.
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
  } cases[] = {{"Sprites/Logo", "Sprites/Logo"},  {"Sprites//Logo/", "Sprites/Logo"},
               {"./Sprites/./Logo", "Sprites/Logo"}, {"Sprites\\I18n\\FR", "Sprites/I18n/FR"},
               {"", ""},                          {".", ""},
               {"../secret", nullptr},            {"Sprites/../../x", nullptr},
               {"a/..", nullptr},                 {"/etc/passwd", nullptr},
               {"\\\\server\\share", nullptr},    {"C:/Windows", nullptr},
               {"Sprites/\nLogo", nullptr},       {"...", "..."}};
  for (const Case& c : cases) {
    std::string why;
    auto normal = NormalizeResourcePath(c.in, &why);
    if (c.out) {
      ASSERT_TRUE(normal.has_value()) << c.in;
      EXPECT_EQ(*normal, c.out) << c.in;
    } else {
      EXPECT_FALSE(normal.has_value()) << c.in;
      EXPECT_FALSE(why.empty()) << c.in;
    }
  }
  EXPECT_EQ(ResourceName("Sprites/I18n/FR"), "FR");
  EXPECT_EQ(ResourceName("OVConfigData"), "OVConfigData");
}

TEST_F(ResourcesTest, LoadsEveryBuiltInTypeByPathWithoutExtension) {
  WritePng(root, "Sprites/I18n/FR.png", 3, 2);
  root.Write("Sounds/Effects/Pop.wav", StereoWav({1, -2, 300, -32768, 32767, 0}));
  // The same Ogg file goes into two folders because the folder decides the treatment: under
  // Effects it is decoded into samples, under Musics only its path is kept for streaming.
  root.Copy(std::string(kFixtures) + "/tone.ogg", "Sounds/Effects/Tone.ogg");
  root.Copy(std::string(kFixtures) + "/tone.ogg", "Sounds/Musics/Theme.ogg");
  root.Copy(kFont, "Fonts/Sans.ttf");
  root.Write("OVConfigData.json", R"({"ads": {"interval": 30}})");
  root.Write("I18n/Strings.csv", "key,en\nplay,Play\n");

  auto texture = resources.Load<Texture>("Sprites/I18n/FR");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_NEAR(texture->GetPixel(2, 1).r, 50 / 255.0f, 1e-6);
  auto sprite = resources.Load<Sprite>("Sprites/I18n/FR");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture, texture) << "a sprite shares the texture of the same path";
  EXPECT_EQ(sprite->rect, (PixelRect{0, 0, 3, 2}));
  EXPECT_EQ(sprite->name, "FR");

  auto pop = resources.Load<AudioClip>("Sounds/Effects/Pop");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->sampleRate(), 22050);
  EXPECT_EQ(pop->channels(), 2);
  // Both ends of the 16-bit range must survive unchanged, and a reader that mishandled the odd
  // chunk would not get this far.
  EXPECT_EQ(pop->samples(), (std::vector<std::int16_t>{1, -2, 300, -32768, 32767, 0}));

  auto tone = resources.Load<AudioClip>("Sounds/Effects/Tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->sampleRate(), 8000);
  EXPECT_EQ(tone->channels(), 1);
  EXPECT_NEAR(tone->length(), 0.25f, 0.02f);
  EXPECT_TRUE(tone->streamPath().empty());
  auto theme = resources.Load<AudioClip>("Sounds/Musics/Theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_TRUE(theme->samples().empty()) << "music streams from disk";
  EXPECT_TRUE(std::filesystem::exists(theme->streamPath()));
  EXPECT_NEAR(theme->length(), 0.25f, 0.02f);

  auto font = resources.Load<Font>("Fonts/Sans");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->data.size(), std::filesystem::file_size(kFont));

  auto config = resources.Load<TextAsset>("OVConfigData");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->name, "OVConfigData");
  EXPECT_EQ(config->text, R"({"ads": {"interval": 30}})");
  // The same path asked for as another type gives a separate asset made from the same file.
  auto json = resources.Load<JsonAsset>("OVConfigData");
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(json->document["ads"]["interval"], 30);
  auto csv = resources.Load<TextAsset>("I18n/Strings");
  ASSERT_NE(csv, nullptr);
  EXPECT_EQ(csv->text, "key,en\nplay,Play\n");
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

TEST_F(ResourcesTest, SharesLiveAssetsAndUnloadsWhatNothingReferences) {
  root.Write("A.txt", "a");
  root.Write("B.txt", "b");
  auto a = resources.Load<TextAsset>("A");
  auto b = resources.Load<TextAsset>("./B");
  EXPECT_EQ(resources.Load<TextAsset>("A"), a);
  EXPECT_EQ(resources.Load<TextAsset>("B"), b) << "the cache key is the normal form";
  EXPECT_EQ(resources.loadedCount(), 2);

  // Marks the object in memory, so the last check can tell a fresh read from the old object being
  // handed out again.
  a->text = "changed in memory";
  a.reset();
  // The count falls as soon as the last holder lets go, before UnloadUnused is called. That call
  // then reports the loss once, and a second call reports 0.
  EXPECT_EQ(resources.loadedCount(), 1);
  UnloadReport report = resources.UnloadUnused();
  EXPECT_EQ(report.released, 1);
  EXPECT_EQ(report.stillLoaded, 1);
  EXPECT_EQ(resources.UnloadUnused().released, 0);

  auto again = resources.Load<TextAsset>("A");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->text, "a") << "a released asset is read from disk again";
}

TEST_F(ResourcesTest, LoadAllIsSortedByPathAndSkipsBrokenFiles) {
  // The two "de" files share one resource path and give a single entry. A lone "{" is fine as
  // text, so en.json loads here but fails as JSON further down.
  root.Write("I18n/fr.json", "{}");
  root.Write("I18n/de.txt", "de");
  root.Write("I18n/de.json", "{\"de\": 1}");  // same stem: .json comes first for TextAsset
  root.Write("I18n/Extra/zz.csv", "zz");
  root.Write("I18n/notes.md", "ignored: not an extension of TextAsset");
  root.Write("I18n/en.json", "{");
  std::vector<std::string> names;
  for (const auto& t : resources.LoadAll<TextAsset>("I18n")) names.push_back(t->name + "=" + t->text);
  // Byte order of the resource paths: "I18n/Extra/zz" sorts before "I18n/de".
  EXPECT_EQ(names, (std::vector<std::string>{"zz=zz", "de={\"de\": 1}", "en={", "fr={}"}));

  auto parsed = resources.LoadAll<JsonAsset>("I18n/");
  ASSERT_EQ(parsed.size(), 2u) << "the broken en.json is skipped";
  EXPECT_EQ(parsed[0]->name, "de");
  EXPECT_EQ(parsed[1]->name, "fr");
  EXPECT_EQ(log.Problems(), 1);
  // The text ends after its only character, so the parser stops at column 2.
  EXPECT_TRUE(log.Contains("I18n/en.json: /: parse error at line 1, column 2")) << log.Joined();
  EXPECT_TRUE(resources.LoadAll<TextAsset>("Missing").empty());
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
  // A real file beside the root, so a null result cannot simply mean that nothing was there. Link
  // points at the same parent folder, which makes "Link/outside" look harmless as text although it
  // resolves outside the root.
  const auto outside = std::filesystem::path(root.path()).parent_path() / "outside.txt";
  { std::ofstream(outside) << "secret"; }
  std::filesystem::create_directory_symlink(std::filesystem::path(root.path()).parent_path(),
                                            std::filesystem::path(root.path()) / "Link");
  for (const char* path : {"../outside", "/etc/hostname", "Link/outside", "", "a\tb"}) {
    log.Clear();
    EXPECT_EQ(resources.Load<TextAsset>(path), nullptr) << path;
    EXPECT_EQ(log.Problems(), 1) << path << ": " << log.Joined();
  }
  // An empty path is a valid folder but not a valid asset; "../" is refused as a folder too.
  EXPECT_TRUE(resources.LoadAll<TextAsset>("../").empty());
}

TEST_F(ResourcesTest, DamagedFilesGiveOneLineNamingTheFile) {
  struct Case {
    const char* file;
    // Short.wav passes its length of 12 explicitly because the header contains zero bytes, and a
    // string built from the bare literal would end at the first one.
    std::string bytes;
    // A callback, since the asset type is a template argument and differs from case to case. It
    // returns true when something was loaded.
    std::function<bool(Resources&)> load;
    const char* reason;
  } cases[] = {
      {"Bad.png", "\x89PNG\r\n\x1a\n broken", [](Resources& r) { return r.Load<Sprite>("Bad") != nullptr; }, "image"},
      {"Short.wav", std::string("RIFF\x04\0\0\0WAVE", 12), [](Resources& r) { return r.Load<AudioClip>("Short") != nullptr; },
       "no format chunk"},
      {"Text.wav", "hello", [](Resources& r) { return r.Load<AudioClip>("Text") != nullptr; }, "not a WAV"},
      {"Noise.ogg", "OggS garbage", [](Resources& r) { return r.Load<AudioClip>("Noise") != nullptr; }, "Ogg"},
      {"Empty.ttf", "", [](Resources& r) { return r.Load<Font>("Empty") != nullptr; }, "not a TrueType"},
      {"Cut.json", "{\"a\": [1, 2", [](Resources& r) { return r.Load<JsonAsset>("Cut") != nullptr; }, "parse error"},
      {"Here.txt", "x", [](Resources& r) { return r.Load<Texture>("Here") != nullptr; }, "tried .png"},
  };
  for (const Case& c : cases) {
    root.Write(c.file, c.bytes);
    log.Clear();
    EXPECT_FALSE(c.load(resources)) << c.file;
    ASSERT_EQ(log.Problems(), 1) << c.file << ": " << log.Joined();
    EXPECT_TRUE(log.Contains(c.reason)) << c.file << ": " << log.Joined();
    // Only the part before the dot is required, because the request carries no extension.
    const std::string stem = std::string(c.file).substr(0, std::string(c.file).find('.'));
    EXPECT_TRUE(log.Contains(stem)) << log.Joined();
  }
}

struct Palette {
  std::vector<std::string> colours;
};

TEST_F(ResourcesTest, OtherModulesRegisterTheirOwnAssetTypes) {
  resources.RegisterLoader<Palette>("Palette", {".pal"}, [](const AssetFile& file, Resources&, std::string& error) {
    // The comma sets the error text and then yields the null result. It is spelled as an empty
    // shared_ptr because both returns of the lambda must have the same type.
    if (file.bytes.empty()) return error = "empty palette", std::shared_ptr<Palette>();
    auto p = std::make_shared<Palette>();
    // A colour takes 7 characters, so the 14 bytes of Sea.pal are cut at 0 and 7.
    for (size_t at = 0; at < file.bytes.size(); at += 7) p->colours.push_back(file.bytes.substr(at, 7));
    return p;
  });
  root.Write("Palettes/Sea.pal", "#0000FF#00FFFF");
  root.Write("Palettes/None.pal", "");
  auto sea = resources.Load<Palette>("Palettes/Sea");
  ASSERT_NE(sea, nullptr);
  EXPECT_EQ(sea->colours, (std::vector<std::string>{"#0000FF", "#00FFFF"}));
  EXPECT_EQ(resources.LoadAll<Palette>("Palettes").size(), 1u);
  EXPECT_TRUE(log.Contains("None.pal: empty palette")) << log.Joined();
  // A type without a loader still compiles; the request fails at run time with a null result and a
  // log line.
  struct Unregistered {};
  EXPECT_EQ(resources.Load<Unregistered>("Palettes/Sea"), nullptr);
  EXPECT_TRUE(log.Contains("no loader"));
}

}  // namespace
}  // namespace engine
