// What a document's load may open of the files its records name: the
// user's sound folder, the folder beside the document, never the network;
// and each file once per load.
#include "suRefFileLoad.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "muiMain.h"
#include "qoStr.h"
#include "suFxIrTestWave.h"
#include "waveBuffer.h"
#include "waveRiffResult.h"

namespace {

// A host whose sound folder is a scratch folder, installed while it lives.
class refHost : public muiMain {
public:
  refHost() : m_before(muiMain::install(this)) {}
  ~refHost() override { muiMain::install(m_before); }
  qoStr soundRootFolder() override { return qoStr(root.path.c_str()); }
  irwave::Folder root;

private:
  muiMain* m_before;
};

qoStr q(const std::string& s) { return qoStr(s.c_str()); }

}  // namespace

// The sound folder always; the document's own folder (not a folder below
// it) only while its load is open; nothing on the network or elsewhere,
// however the path is spelt.
TEST(suRefFileLoad, OnlyTheSoundFolderAndTheDocumentsFolderMayBeOpened) {
  refHost host;
  irwave::Folder docs;
  const std::string doc = docs.path + "\\song.qomv";
  const struct {
    std::string path;
    bool withoutLoad;
    bool inLoad;
  } cases[] = {
      {host.root.path + "\\wave\\a.wav", true, true},
      {host.root.path + "\\ir\\hall\\b.wav", true, true},
      {docs.path + "\\x.wav", false, true},
      {docs.path + "\\sub\\x.wav", false, false},
      {docs.path + "\\sub\\..\\x.wav", false, true},
      {docs.path + "\\..\\x.wav", false, false},
      {host.root.path + "\\wave\\..\\..\\x.wav", false, false},
      {"\\\\host\\share\\x.wav", false, false},
      {"//host/share/x.wav", false, false},
      {"\\\\?\\UNC\\host\\share\\x.wav", false, false},
      {"C:\\windows\\win.ini", false, false},
      {"x.wav", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.withoutLoad, suRefFileLoad::mayOpen(q(c.path))) << c.path;
  {
    suRefFileLoad load(q(doc));
    for (const auto& c : cases) EXPECT_EQ(c.inLoad, suRefFileLoad::mayOpen(q(c.path))) << c.path;
    {
      // A load inside it (an instrument the score names) has its own folder.
      suRefFileLoad inner(q(host.root.path + "\\inst\\Work Preset\\a.vqswork"));
      EXPECT_FALSE(suRefFileLoad::mayOpen(q(docs.path + "\\x.wav")));
    }
    EXPECT_TRUE(suRefFileLoad::mayOpen(q(docs.path + "\\x.wav")));
  }
  EXPECT_FALSE(suRefFileLoad::mayOpen(q(docs.path + "\\x.wav")));
  // A document read from the network gives no folder beside it.
  suRefFileLoad remote(q("\\\\host\\share\\song.qomv"));
  EXPECT_FALSE(suRefFileLoad::mayOpen(q("\\\\host\\share\\x.wav")));
}

// However many records name one file, and however they spell it, the load
// reads it once and hands each a copy; the next load reads it again.
TEST(suRefFileLoad, AFileNamedByManyRecordsIsReadOncePerLoad) {
  refHost host;
  irwave::Folder docs;
  const std::string file = docs.file("room.wav");
  ASSERT_TRUE(irwave::write(file, {{0.5, -0.25, 0.125, 0.0}}, 44100, irwave::kFloat32));
  std::string upper = file;
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
  const std::vector<std::string> spellings = {file, upper, docs.path + "\\sub\\..\\room.wav"};
  {
    suRefFileLoad load(q(docs.path + "\\song.qomv"));
    for (int i = 0; i < 3; ++i) {
      for (const std::string& path : spellings) {
        waveBuffer read;
        ASSERT_EQ(0, suRefFileLoad::loadWave(q(path), read)) << path;
        EXPECT_EQ(4, read.frameCount) << path;
      }
      // Gone after the first read: the load still has it.
      DeleteFileA(file.c_str());
    }
    EXPECT_EQ(1, suRefFileLoad::filesRead());
  }
  suRefFileLoad later(q(docs.path + "\\song.qomv"));
  waveBuffer read;
  EXPECT_NE(0, suRefFileLoad::loadWave(q(file), read));
  EXPECT_EQ(1, suRefFileLoad::filesRead());
  EXPECT_EQ(0, read.frameCount);
}

// A refused path is answered with its own number and opens nothing.
TEST(suRefFileLoad, ARefusedPathReadsNothing) {
  refHost host;
  irwave::Folder elsewhere;
  const std::string file = elsewhere.file("x.wav");
  ASSERT_TRUE(irwave::write(file, {{0.5, 0.5}}, 44100, irwave::kPcm16));
  irwave::Folder docs;
  suRefFileLoad load(q(docs.path + "\\song.qomv"));
  for (const std::string& path : {file, std::string("\\\\host\\share\\x.wav"), std::string("//host/x.wav")}) {
    waveBuffer read;
    EXPECT_EQ(waveRiffRefusedPath, suRefFileLoad::loadWave(q(path), read)) << path;
    EXPECT_EQ(0, read.frameCount);
  }
  EXPECT_EQ(0, suRefFileLoad::filesRead());
}
