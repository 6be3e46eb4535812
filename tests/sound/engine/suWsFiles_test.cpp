// The workstation's noise wave, WAVE dialogs, work folder, file-name advice,
// instrument documents and the node factories the editors use.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../base/ui/qoDialogScript.h"
#include "../../base/core/qoTraceCapture.h"
#include "muiMain.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoRandom.h"
#include "qoWin.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suWaveItem.h"
#include "suWs.h"
#include "suWsServices.h"
#include "waveSample.h"

namespace {

// The workstation installs its services only when none are: each test
// starts without any and puts back what was there.
class svcRestore {
public:
  // Declared ahead of the workstation in the tests below, so it is destroyed after it: the earlier
  // services return once the workstation made in the test is gone.
  svcRestore() : m_before(suWsServices::install(nullptr)) {}
  ~svcRestore() { suWsServices::install(m_before); }

private:
  suWsServices* m_before;
};

// A host whose sound folders lie below root (none when root is empty).
class rootHost : public muiMain {
public:
  // root is declared before m_before and so is initialised first; by the time install makes this
  // host visible, soundRootFolder can already answer.
  explicit rootHost(const std::string& folder) : root(folder), m_before(muiMain::install(this)) {}
  ~rootHost() override { muiMain::install(m_before); }
  qoStr soundRootFolder() override { return qoStr(root.c_str()); }
  std::string root;

private:
  muiMain* m_before;
};

// No host at all while it lives.
class noHost {
public:
  // Guards like this one nest. Each puts back what it found, so they have to end in the reverse
  // order of their making, which scoping gives.
  noHost() : m_before(muiMain::install(nullptr)) {}
  ~noHost() { muiMain::install(m_before); }

private:
  muiMain* m_before;
};

// ---- The noise wave

// The generator as the C standard's example states it, written here
// independently of the program's.
std::vector<double> expectedNoise() {
  // The first step from state 0 gives state 12345, whose upper half is 0, so r is 0 and the first
  // sample is -1.0. The second step gives r = 21468 and the sample 21468 / 32767 * 2 - 1, about
  // 0.3103.
  std::vector<double> v;
  uint32_t state = 0;
  double peak = 0.0;
  for (int i = 0; i < 88200; ++i) {
    // The generator counts modulo 2^32, which unsigned 32-bit arithmetic gives by wrapping. A
    // signed type would overflow here, and that is undefined.
    state = state * 1103515245u + 12345u;
    const int r = (int)((state / 65536u) % 32768u);
    // Maps 0 .. 32767 onto -1.0 .. 1.0, both ends included. The result is later compared without a
    // tolerance, so even a reordering of this arithmetic that is equal on paper could differ in
    // the last bit.
    v.push_back((r % 32768) / 32767.0 * 2.0 - 1.0);
    peak = std::max(peak, std::fabs(v.back()));
  }
  // The first sample is -1.0 and none is larger in magnitude, so peak is 1.0 and the division
  // can't meet a zero.
  for (double& x : v) x /= peak;
  return v;
}

std::vector<double> framesOf(const suWaveItem& item) {
  std::vector<double> v;
  for (int i = 0; i < item.data.frameCount; ++i) v.push_back(item.data.readSample(i));
  return v;
}

TEST(suWsFiles, startUpPutsTheSameNoiseFirstInEveryRun) {
  svcRestore services;
  std::vector<double> runs[2];
  // The shared generator is advanced 17 draws before the first start-up and 34 more before the
  // second, so a noise that merely continued the shared sequence would not come out the same
  // twice.
  for (int run = 0; run < 2; ++run) {
    // Whatever was drawn before, the noise starts from its own seed.
    for (int i = 0; i < 17 * (run + 1); ++i) qoRandom::shared().next();
    suWs ws;
    ASSERT_TRUE(ws.startUp(0));
    ASSERT_GE(ws.waves.count(), 1);
    const suWaveItem* noise = ws.waves.at(0);
    EXPECT_STREQ("ﾎﾜｲﾄﾉｲｽﾞ", noise->name.text());
    EXPECT_EQ(0, noise->flag);
    // Two seconds at 44100 frames per second.
    EXPECT_EQ(88200, noise->data.frameCount);
    EXPECT_EQ(44100.0, noise->data.sampleRate);
    EXPECT_EQ(5, noise->data.typeCode);
    ASSERT_EQ(1, noise->data.marks.count());
    const waveSample* region = noise->data.marks.at(0);
    EXPECT_EQ(0, region->startFrame);
    EXPECT_TRUE(region->hasEnd);
    // The end frame is inclusive: with 88200 frames the last index is 88199, so the region covers
    // the whole wave.
    EXPECT_EQ(88199, region->endFrame);
    EXPECT_TRUE(region->active);
    EXPECT_FALSE(region->locked);
    EXPECT_FALSE(region->looped);
    runs[run] = framesOf(*noise);
  }
  EXPECT_EQ(runs[0], runs[1]);
  double peak = 0.0, sum = 0.0;
  for (double x : runs[0]) {
    peak = std::max(peak, std::fabs(x));
    sum += x;
  }
  EXPECT_EQ(1.0, peak);
  // The average has to stay within one percent of full scale around zero, so the noise carries no
  // marked constant offset.
  EXPECT_LT(std::fabs(sum / runs[0].size()), 0.01);
  EXPECT_EQ(expectedNoise(), runs[0]);
}

// A noise generator without a wave of its own reads the workstation's first
// wave: after start-up that is the noise.
TEST(suWsFiles, aNoiseGeneratorWithoutItsOwnWaveReadsTheNoise) {
  svcRestore services;
  suWs ws;
  ws.startUp(0);
  // The test owns the generator. Being declared after ws, it is deleted first, while the
  // workstation whose wave it reads still exists.
  std::unique_ptr<suWaveGen> gen(ws.createNodeA(2));
  ASSERT_NE(nullptr, gen);
  EXPECT_EQ(ws.waves.at(0), gen->effectiveWave());
}

// ---- WAVE dialogs

qoDialogScript& dialogs = qoDialogScript::shared();

// The dialogs answered by the test, over a real window.
class suWsWaveDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    dialogs = qoDialogScript();
    // The table starts as a copy of the system's and just the two dialog entries are replaced, so
    // the other file calls still go to the system.
    api = qoFileAccessSystemApi();
    api.getOpenFileName = qoDialogScript::open;
    api.getSaveFileName = qoDialogScript::save;
    // The table is handed over by address, so TearDown has to put the previous one back before the
    // fixture and its api member are destroyed.
    previousApi = qoFileAccess::installApi(&api);
    // A popup without WS_VISIBLE: it gives the dialogs a genuine owner handle to pass on without
    // showing anything on the screen.
    owner.hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  }
  void TearDown() override {
    qoFileAccess::installApi(previousApi);
    DestroyWindow(owner.hwnd);
    owner.hwnd = nullptr;
  }
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
  qoWin owner;
  // As a fixture member this is made before the test body creates its workstation and destroyed
  // after that workstation has gone.
  svcRestore services;
};

TEST_F(suWsWaveDialogs, openAndSaveAskInTheWaveFolderForWaveFiles) {
  rootHost host("C:\\snd root");
  suWs ws;
  struct {
    bool save;
    // Opening and saving share one signature, so a member pointer lets the same checks run over
    // both.
    bool (suWs::*choose)(qoWin*, qoStr&);
  } cases[] = {{false, &suWs::chooseWaveToOpen}, {true, &suWs::chooseWaveToSave}};
  for (const auto& c : cases) {
    // A fresh script for each case sets the counters back to zero; the counts below then show that
    // the right dialog came up once and the other not at all.
    dialogs = qoDialogScript();
    dialogs.answer = "C:\\snd root\\wave\\take 1.wav";
    qoStr path("before");
    EXPECT_TRUE((ws.*c.choose)(&owner, path)) << c.save;
    EXPECT_EQ(c.save ? 0 : 1, dialogs.opened);
    EXPECT_EQ(c.save ? 1 : 0, dialogs.saved);
    EXPECT_EQ("WAVEﾌｧｲﾙ (*.wav)|*.wav|", dialogs.filter);
    // The file service starts the dialog in the folder through the
    // file-name box.
    EXPECT_EQ(c.save ? "C:\\snd root\\wave\\新規" : "C:\\snd root\\wave\\*.wav", dialogs.initial);
    EXPECT_EQ(owner.hwnd, dialogs.owner);
    EXPECT_STREQ("C:\\snd root\\wave\\take 1.wav", path.text());

    // Cancel: false, the path as it was.
    dialogs.answer.clear();
    qoStr kept("kept");
    EXPECT_FALSE((ws.*c.choose)(&owner, kept));
    EXPECT_STREQ("kept", kept.text());
  }
}

TEST_F(suWsWaveDialogs, withoutAWaveFolderNothingIsAskedAndTheLineTellsWhich) {
  suWs ws;
  for (int hosted = 0; hosted < 2; ++hosted) {
    // No host, then a host without a sound folder.
    noHost none;
    // Made after none and destroyed before it, so this host puts back the empty state first and
    // none then puts back the host from before the test. In the first pass the pointer is null and
    // no host is installed.
    std::unique_ptr<rootHost> host(hosted ? new rootHost("") : nullptr);
    qoTraceCapture log;
    qoStr path("kept");
    EXPECT_FALSE(ws.chooseWaveToOpen(&owner, path));
    EXPECT_FALSE(ws.chooseWaveToSave(&owner, path));
    EXPECT_STREQ("kept", path.text());
    EXPECT_EQ(0, dialogs.opened + dialogs.saved);
    const std::vector<std::string> lines = log.messages();
    ASSERT_EQ(2u, lines.size()) << hosted;
    // Each refused call leaves one line, in call order: opening first, then saving. The text is
    // compared whole, number included, so a change to what the workstation reports has to be
    // repeated here.
    EXPECT_EQ("E:suWs:2670", lines[0]);
    EXPECT_EQ("E:suWs:2688", lines[1]);
  }
}

// ---- The work folder

TEST(suWsFiles, workPresetFolderFollowsTheHostsInstrumentFolder) {
  svcRestore services;
  // One workstation serves all the hosts below. Its answer changes with each of them, so the
  // folder has to be worked out at the time of the call and not kept from construction.
  suWs ws;
  {
    rootHost host("D:\\VQS Common");
    EXPECT_STREQ("D:\\VQS Common\\inst\\Work Preset", ws.workPresetFolder().text());
    // The data model proposes new work instruments there.
    ASSERT_NE(nullptr, suWsServices::installed());
    EXPECT_STREQ("D:\\VQS Common\\inst\\Work Preset", suWsServices::installed()->workInstFolder().text());
  }
  {
    rootHost host("");
    // A host without a root gives an empty path, not a relative "inst\Work Preset" that would
    // depend on the current directory.
    EXPECT_EQ(0, ws.workPresetFolder().length());
  }
  noHost none;
  EXPECT_EQ(0, ws.workPresetFolder().length());
  EXPECT_EQ(0, suWsServices::installed()->workInstFolder().length());
}

// ---- File-name advice

struct boxLog {
  std::vector<std::string> texts;
  std::vector<unsigned> styles;
  bool yes = true;
};
boxLog boxes;

// Stands in for the message box: it records text and style and answers at once, so no test waits
// for a user.
int answerBox(HWND__*, const char* text, const char*, unsigned style) {
  boxes.texts.push_back(text);
  boxes.styles.push_back(style);
  // The low four bits of the style hold the button set; icon and default-button flags lie above
  // them and have to be masked off before comparing.
  if ((style & 0xF) == MB_YESNO) return boxes.yes ? IDYES : IDNO;
  return IDOK;
}

class suWsNameAdvice : public ::testing::Test {
protected:
  void SetUp() override {
    boxes = boxLog();
    before = qoMessageBoxInstall(&answerBox);
  }
  void TearDown() override { qoMessageBoxInstall(before); }
  qoMessageBoxFn before = nullptr;
  svcRestore services;
};

const char kAdvice[] =
    "推奨ファイル書式：N-V-Q (例：RockOrgan60s-0001-0001)\n\n"
    "※ N は楽器名(英数字)、V はﾊﾞﾘｴｰｼｮﾝ番号(数字４桁)、Q はｸｵﾘﾃｨ番号(数字４桁)";

TEST_F(suWsNameAdvice, theFirstFindingIsAskedAndTheAnswerDecides) {
  const char* const doubleByte = "ファイル名に全角の使用は推奨できません。続行しますか？";
  const char* const space = "ファイル名にスペースの使用は推奨できません。続行しますか？";
  const char* const firstLetter = "楽器名の初めの文字は大英字を推奨します。続行しますか？";
  const char* const nameChars = "楽器名は半角英数を推奨します。続行しますか？";
  const char* const noVariation = "バリエーション番号がありません。続行しますか？";
  const char* const variation4 = "バリエーションは数字４桁を推奨します。続行しますか？";
  const char* const noQuality = "クオリティ番号がありません。続行しますか？";
  const char* const quality4 = "クオリティは数字４桁を推奨します。続行しますか？";
  // The rows also fix the order of the checks. "rock organ" breaks several rules but is asked
  // about the space, and a name with both a double-byte letter and other faults gets the
  // double-byte question. A part after the last hyphen that is empty counts as missing, not as too
  // short.
  const struct {
    const char* path;
    // An empty string stands for the general question: a fourth part after the quality number
    // matches no single finding, so the box shows the title, the advice and a closing prompt.
    const char* question;  // null: no question
  } cases[] = {
      {"RockOrgan60s-0001-0001", nullptr},
      // Only the title counts: folders and extension may hold anything.
      {"C:\\my inst\\Work Preset\\ｵﾙｶﾞﾝ\\RockOrgan60s-0001-0001.vqswork", nullptr},
      {"C:\\x\\rockOrgan60s-0001-0001.vqswork", firstLetter},
      {"1RockOrgan-0001-0001", firstLetter},
      {"ロックOrgan-0001-0001", doubleByte},
      // A lead byte whose trail byte is 'A': still double-byte, asked
      // before the first letter.
      {"アRock-0001-0001", doubleByte},
      {"Rock表-0001-0001", doubleByte},
      {"Rock Organ-0001-0001", space},
      {"rock organ", space},
      // Half-width katakana are single bytes, not letters.
      {"Rockｵﾙｶﾞﾝ-0001-0001", nameChars},
      {"Rock_Organ-0001-0001", nameChars},
      {"RockOrgan60s", noVariation},
      {"RockOrgan60s-", noVariation},
      {"RockOrgan60s-01-0001", variation4},
      {"RockOrgan60s-00a1-0001", variation4},
      {"RockOrgan60s-00001-0001", variation4},
      {"RockOrgan60s-0001", noQuality},
      {"RockOrgan60s-0001-", noQuality},
      {"RockOrgan60s-0001-12", quality4},
      {"RockOrgan60s-0001-0001-x", ""},
      {"RockOrgan60s-0001-0001-0001", ""},
  };
  suWs ws;
  for (const auto& c : cases) {
    // Both answers are tried for each path. A name without findings has to give true even when the
    // box would have said No, because no box is shown.
    for (bool yes : {true, false}) {
      boxes = boxLog();
      boxes.yes = yes;
      const bool result = ws.checkInstrumentFileName(nullptr, c.path);
      if (!c.question) {
        EXPECT_TRUE(result) << c.path;
        EXPECT_TRUE(boxes.texts.empty()) << c.path;
        continue;
      }
      EXPECT_EQ(yes, result) << c.path;
      // Exactly one box even for a name with several faults: the first finding ends the check.
      ASSERT_EQ(1u, boxes.texts.size()) << c.path;
      EXPECT_EQ((unsigned)MB_YESNO, boxes.styles[0] & 0xF) << c.path;
      const std::string title = qoStr(c.path).fileTitle().text();
      // The first character tells the two layouts apart: with a finding its question stands
      // between title and advice, without one the general prompt comes last.
      const std::string expected =
          *c.question ? title + "\n\n" + c.question + "\n\n" + kAdvice
                      : title + "\n\n" + kAdvice + "\n\n続行しますか？";
      EXPECT_EQ(expected, boxes.texts[0]) << c.path;
    }
  }
}

TEST_F(suWsNameAdvice, anEmptyTitleIsRefusedAfterAWarning) {
  suWs ws;
  // Three ways to an empty title: no path at all, an extension without a name, and a folder with
  // nothing after it.
  for (const char* path : {"", "C:\\inst\\.vqswork", "C:\\inst\\"}) {
    boxes = boxLog();
    EXPECT_FALSE(ws.checkInstrumentFileName(nullptr, path)) << path;
    ASSERT_EQ(1u, boxes.texts.size()) << path;
    EXPECT_EQ("ファイル名がありません", boxes.texts[0]);
    // MB_OK is zero, so this also says that no other button set was asked for. There is nothing to
    // decide and the result is false whatever the box returns.
    EXPECT_EQ((unsigned)MB_OK, boxes.styles[0] & 0xF);
    EXPECT_TRUE(boxes.styles[0] & MB_ICONWARNING);
  }
}

// The data model asks the workstation before it saves under a chosen name.
TEST_F(suWsNameAdvice, theDataModelsSaveQuestionIsTheWorkstations) {
  suWs ws;
  ASSERT_NE(nullptr, suWsServices::installed());
  boxes.yes = false;
  // "piano-1-1" also has a one-digit variation, but the small first letter is found earlier, so
  // that is the question looked for below.
  EXPECT_FALSE(suWsServices::installed()->confirmSaveName(nullptr, "C:\\w\\piano-1-1.vqswork"));
  ASSERT_EQ(1u, boxes.texts.size());
  EXPECT_NE(std::string::npos, boxes.texts[0].find("楽器名の初めの文字は大英字を推奨します。"));
  boxes = boxLog();
  EXPECT_TRUE(suWsServices::installed()->confirmSaveName(nullptr, "C:\\w\\Piano-0001-0002.vqswork"));
  EXPECT_TRUE(boxes.texts.empty());
}

// ---- Documents and nodes

TEST(suWsFiles, documentsOfTheThreeKindsAndNoOther) {
  svcRestore services;
  suWs ws;
  suWsServices* model = suWsServices::installed();
  ASSERT_NE(nullptr, model);
  for (int kind : {1, 5, 6}) {
    std::unique_ptr<suInstFile> doc(ws.createInstrumentDocument(kind));
    ASSERT_NE(nullptr, doc) << kind;
    EXPECT_EQ(kind, doc->kind);
    // The same kind is requested through the installed services, which have to lead to the same
    // factory as the direct call.
    std::unique_ptr<suInstFile> viaModel(model->createInstrument(kind));
    ASSERT_NE(nullptr, viaModel) << kind;
    EXPECT_EQ(kind, viaModel->kind);
  }
  // The temporary owner lives to the end of the full expression, so the cast result is valid while
  // it is compared and the document is deleted right after.
  EXPECT_NE(nullptr, dynamic_cast<suContentInstFile*>(std::unique_ptr<suInstFile>(ws.createInstrumentDocument(1)).get()));
  EXPECT_NE(nullptr, dynamic_cast<suPerfInstFileKeyed*>(std::unique_ptr<suInstFile>(ws.createInstrumentDocument(5)).get()));
  EXPECT_NE(nullptr, dynamic_cast<suPerfInstFileFixed*>(std::unique_ptr<suInstFile>(ws.createInstrumentDocument(6)).get()));
  for (int kind : {2, 0, 3, 4, 7, -1}) {
    EXPECT_EQ(nullptr, ws.createInstrumentDocument(kind)) << kind;
    EXPECT_EQ(nullptr, model->createInstrument(kind)) << kind;
  }

  std::unique_ptr<suInstContent> content(ws.createInstrument("Grand"));
  ASSERT_NE(nullptr, content);
  EXPECT_STREQ("Grand", content->name.text());
  EXPECT_EQ(1, content->layers.count());
  std::unique_ptr<suInstContent> viaModel(model->newContent("Upright"));
  ASSERT_NE(nullptr, viaModel);
  EXPECT_STREQ("Upright", viaModel->name.text());
  EXPECT_EQ(1, viaModel->layers.count());
}

TEST(suWsFiles, nodeFactoriesMakeTheirKindsOnly) {
  svcRestore services;
  suWs ws;
  for (int kind : {0, 6, 7, -1}) EXPECT_EQ(nullptr, ws.createNodeA(kind)) << kind;
  for (int kind : {0, 3, -1}) EXPECT_EQ(nullptr, ws.createNodeB(kind)) << kind;
  for (int kind : {0, 4}) EXPECT_EQ(nullptr, ws.createNodeC(kind, 60)) << kind;

  std::unique_ptr<suTone> tone(ws.createNodeB1(220.0, 330.0));
  ASSERT_NE(nullptr, tone);
  // A borrowed view of the same object; tone keeps the ownership.
  suPcmTone* pcm = dynamic_cast<suPcmTone*>(tone.get());
  ASSERT_NE(nullptr, pcm);
  EXPECT_EQ(1, pcm->kind);
  EXPECT_EQ(220.0, pcm->baseFrequency);
  EXPECT_EQ(330.0, pcm->referenceFrequency);
  // A new tone starts without generators; whoever makes it this way has to add them before there
  // is anything to play.
  EXPECT_EQ(0, pcm->generators.count());
}

// The main node made for a note comes with its default sound, baked through
// the workstation's own tone player.
TEST(suWsFiles, aMainNodeForANoteComesWithItsDefaultSoundBaked) {
  svcRestore services;
  suWs ws;
  ws.temperaments[0].setReference(432.0);
  // The new reference is set first and the table recomputed after it, so the node below is made
  // from pitches that already follow 432.
  ws.temperaments[0].recompute();
  std::unique_ptr<suKeyNode> node(ws.createNodeC2(69));
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(2, node->kind);
  // Note 69 is the A that the reference tunes, so its pitch is the reference itself: 432, not the
  // usual 440.
  EXPECT_DOUBLE_EQ(432.0, node->pitch);
  suMainKeyNode* main = dynamic_cast<suMainKeyNode*>(node.get());
  ASSERT_NE(nullptr, main);
  ASSERT_EQ(1, main->tones.count());
  EXPECT_STREQ("main", main->tones.at(0)->name.text());
  EXPECT_DOUBLE_EQ(432.0, main->tones.at(0)->referenceFrequency);
  // Baked material and a length above zero show that the default tone was really rendered, not
  // just attached.
  EXPECT_GE(main->baked.count(), 1);
  EXPECT_GT(main->length(), 0);

  // The notes just outside 0 .. 127 on either side give no node.
  EXPECT_EQ(nullptr, ws.createNodeC2(128));
  EXPECT_EQ(nullptr, ws.createNodeC2(-1));
}

}  // namespace
