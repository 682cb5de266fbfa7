/*
 * Checks how sound clips are found by name, cached, replaced and dropped, and how content refers
 * to them. Each test runs against a scratch folder holding one good and one damaged wav file. The
 * chosen folder and the loaded clips are static state shared by the whole process, so the fixture
 * sets the folder before each test and resets it afterwards. The last tests read and write clip
 * references as JSON, where a clip is represented by its name.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/WavFile.h"
#include "platform/runtime/Log.h"
#include "platform/scene/Reflection.h"

using namespace engine;
using namespace audio_test;

namespace {

class AudioClipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 2205 samples at 22050 Hz last 0.1 s, the length the first test expects.
    folder.Write("coin.wav", WavFile::EncodeMono16(std::vector<int16_t>(2205, 1000), 22050));
    // Starts like a wav file but ends after six bytes, so the file exists and cannot be decoded.
    folder.Write("broken.wav", {'R', 'I', 'F', 'F', 1, 2});
    AudioClips::SetFolder(folder.Path());
  }
  void TearDown() override { AudioClips::SetFolder(""); }
  ScratchFolder folder;
};

TEST_F(AudioClipsTest, LoadsAClipOnceByName) {
  EXPECT_FALSE(AudioClips::IsLoaded("coin"));
  AudioClip* coin = AudioClips::Get("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Name(), "coin");
  EXPECT_NEAR(coin->Length(), 0.1, 1e-9);
  EXPECT_TRUE(AudioClips::IsLoaded("coin"));
  EXPECT_EQ(AudioClips::Get("coin"), coin);
}

TEST_F(AudioClipsTest, MissingIsNullWithoutALineDamagedIsNullWithOneLineOnce) {
  LogCapture log;
  EXPECT_EQ(AudioClips::Get("nothing"), nullptr);
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(AudioClips::Get("broken"), nullptr);
  EXPECT_EQ(AudioClips::Get("broken"), nullptr);
  // Two requests and one line: the second request for a damaged clip is silent.
  EXPECT_EQ(log.Count("\n"), 1) << log.Text();
  EXPECT_TRUE(log.Contains("broken.wav")) << log.Text();
}

TEST_F(AudioClipsTest, NamesNeverLeaveTheFolder) {
  ScratchFolder outside;
  outside.Write("secret.wav", WavFile::EncodeMono16({1, 2}, 8000));
  // If the two scratch folders share a parent, this path leads to a real wav file, so null has to
  // come from refusing the name rather than from a missing file.
  const std::string relative = "../" + outside.Path().filename().string() + "/secret";
  EXPECT_EQ(AudioClips::Get(relative), nullptr);
  EXPECT_EQ(AudioClips::Get(""), nullptr);
  EXPECT_EQ(AudioClips::Get(".."), nullptr);
}

TEST_F(AudioClipsTest, ChangingTheFolderDropsClipsAndTheirReferences) {
  Ref<AudioClip> coin = AudioClips::Get("coin");
  ASSERT_TRUE(coin);
  ScratchFolder other;
  AudioClips::SetFolder(other.Path());
  // The reference empties itself when its clip is dropped. A plain pointer from Get would not, so
  // do not keep one across SetFolder.
  EXPECT_FALSE(coin);
  EXPECT_EQ(AudioClips::Get("coin"), nullptr);
  EXPECT_EQ(AudioClips::Folder(), other.Path());
}

TEST_F(AudioClipsTest, ClipsMadeInMemoryJoinAndReplaceByName) {
  AudioClip* made = AudioClips::Add(Clip("coin", 2.0));
  EXPECT_EQ(AudioClips::Get("coin"), made);
  // The file coin.wav lasts 0.1 s, so 2.0 shows that the added clip wins over the file.
  EXPECT_DOUBLE_EQ(AudioClips::Get("coin")->Length(), 2.0);
  EXPECT_EQ(AudioClips::Add(nullptr), nullptr);
}

TEST_F(AudioClipsTest, AvailableNamesListsTheWavFiles) {
  folder.Write("notes.txt", {'x'});
  // Names come without their extension, and the damaged file is listed too, since listing does not
  // depend on decoding.
  EXPECT_EQ(AudioClips::AvailableNames(), (std::vector<std::string>{"broken", "coin"}));
}

TEST_F(AudioClipsTest, TheDefaultFolderIsTheEnvironmentsOrBesideTheProgram) {
  AudioClips::SetFolder("");
  ::setenv("CROWDRUN_AUDIO", folder.Path().c_str(), 1);
  EXPECT_EQ(AudioClips::Folder(), folder.Path());
  ::unsetenv("CROWDRUN_AUDIO");
  AudioClips::SetFolder("");
  EXPECT_EQ(AudioClips::Folder().filename(), "audio");
  // /proc/self/exe is Linux's link to the running program, which ties this check to Linux.
  EXPECT_EQ(AudioClips::Folder().parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

// Content names clips: {"clip": "coin"}.
struct Holder {
  Ref<AudioClip> clip;
  std::vector<Ref<AudioClip>> playlist;
  // Serves both reading and writing, so the names given here are the JSON keys in both directions.
  void Reflect(Visitor& v) {
    v("clip", clip);
    v("playlist", playlist);
  }
};

// Uses a fresh context for each call, so the errors returned belong to this read alone.
std::vector<std::string> Read(Holder& h, const Json& json) {
  LoadContext ctx;
  reflection::ReadObject([&](Visitor& v) { h.Reflect(v); }, json, ctx);
  return ctx.errors;
}

TEST_F(AudioClipsTest, ContentFieldsNameClips) {
  Holder h;
  EXPECT_TRUE(Read(h, Json{{"clip", "coin"}, {"playlist", {"coin", nullptr, ""}}}).empty());
  EXPECT_EQ(h.clip.Get(), AudioClips::Get("coin"));
  // Empty entries keep their place in the list instead of being skipped.
  ASSERT_EQ(h.playlist.size(), 3u);
  EXPECT_EQ(h.playlist[0].Get(), AudioClips::Get("coin"));
  EXPECT_FALSE(h.playlist[1]);
  EXPECT_FALSE(h.playlist[2]);

  Json out;
  SerializeContext sctx;
  reflection::WriteObject([&](Visitor& v) { h.Reflect(v); }, out, sctx);
  EXPECT_EQ(out["clip"], "coin");
  EXPECT_TRUE(out["playlist"][1].is_null());
}

TEST_F(AudioClipsTest, ContentNamingAnUnknownClipIsAnError) {
  Holder h;
  auto errors = Read(h, Json{{"clip", "coni"}});
  ASSERT_EQ(errors.size(), 1u);
  // The message starts with the field's name, so an author can find the misspelt entry.
  EXPECT_NE(errors[0].find("clip: no audio clip 'coni'"), std::string::npos) << errors[0];
  EXPECT_FALSE(h.clip);
  errors = Read(h, Json{{"clip", 3}});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("expected the name of an audio clip"), std::string::npos) << errors[0];
}

}  // namespace
