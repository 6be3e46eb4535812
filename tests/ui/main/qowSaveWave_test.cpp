// The WAVE export's settings dialog and command over the real main window,
// application, score, rack and timeline builder; dialogs, boxes and the
// save dialog answered by script, presets made by our own settings record
// or by hand (the older version 0). Last, a new score's piano, violin and
// drum parts exported through the factory instruments, for the host's
// check of the music in the file (tools/music-check.py).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "../../playback/qocOutFolders.h"
#include "../../score/model/qocScoreTestEnv.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qoaPath.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocMuiMain.h"
#include "qocPart.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocWaveExportSettings.h"
#include "qowMain.h"
#include "qowSaveWave.h"
#include "suFactorySet.h"
#include "suInstFile.h"
#include "suRack.h"

namespace savewave {

struct Script {
  std::vector<std::string> events;  // "dialog:", "shown:", "list:", "box:", "save:"
  std::function<void(qowSaveWave&)> act;
  int button = IDOK;
  std::string savePath;  // empty: the save dialog is cancelled
};
Script g_script;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// "rate bits before after precision" as the controls show them.
std::string shown(qowSaveWave& d) {
  return str(d.rates.text()) + " " + str(d.widths.text()) + " " + str(d.itemText(qowSaveWave::kBeforeId)) + " " +
         str(d.itemText(qowSaveWave::kAfterId)) + " " + std::to_string(d.isItemChecked(qowSaveWave::kPrecisionId));
}

std::string listed(qowSaveWave& d) {
  std::string names;
  for (int i = 0; i < d.presets.items.count(); ++i) names += (i ? "," : "") + str(d.presets.items.get(i));
  return names + " [" + str(d.presets.text()) + "]";
}

void choose(qowSaveWave& d, const char* name) {
  d.presets.selectByText(name);
  SendMessageA(d.hwnd, WM_COMMAND, MAKEWPARAM(qowSaveWave::kListId, CBN_SELCHANGE), (LPARAM)d.presets.hwnd);
}

int scriptDialog(qoWinDialog* dialog) {
  qowSaveWave& d = *static_cast<qowSaveWave*>(dialog);
  char caption[128] = {0};
  GetWindowTextA(d.hwnd, caption, sizeof caption);
  g_script.events.push_back(std::string("dialog:") + caption);
  g_script.events.push_back("shown:" + shown(d));
  if (g_script.act) g_script.act(d);
  PostMessageA(d.hwnd, WM_COMMAND, g_script.button, 0);
  // A refused "作成" leaves the dialog open: it is then cancelled.
  PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0);
  return 0;
}

int scriptBox(HWND__*, const char* text, const char*, unsigned) {
  g_script.events.push_back(std::string("box:") + text);
  return std::strstr(text, "上書きしますか") ? IDYES : IDOK;
}

int WINAPI scriptApiBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return scriptBox(owner, text, caption, style);
}

BOOL WINAPI scriptSaveDialog(OPENFILENAMEA* ofn) {
  std::string filter;
  for (const char* f = ofn->lpstrFilter; f && *f; f += strlen(f) + 1) filter += std::string(f) + "|";
  g_script.events.push_back("save:" + filter + ofn->lpstrFile);
  if (g_script.savePath.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, g_script.savePath.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A part sound on the built-in source with an instrument: an AUDIO part.
class AudioSound : public qocPartSoundSu {
public:
  bool hasInstrument() const override { return true; }
};

class qowSaveWaveTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_script = Script();
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getSaveFileName = scriptSaveDialog;
    api.messageBox = scriptApiBox;
    previousApi = qoFileAccess::installApi(&api);
    previousBox = qoMessageBoxInstall(scriptBox);
    previousDialogs = qoWinDialogAnswerInstall(scriptDialog);
    ASSERT_TRUE(qoaMain::createGlobal());
    if (!qocPerfBuilder::instance()) {
      madeBuilder = true;
      ASSERT_TRUE(qocPerfBuilder::createGlobal());
    }
    previousEdit = qocEditMgr::setInstance(&edit);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    folder = home + "\\preset-wave";
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  void TearDown() override {
    if (audioRef) audioRef->suSetting = nullptr;
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    if (madeBuilder) qocPerfBuilder::destroyGlobal();
    qoaMain::destroyGlobal();
    qoWinDialogAnswerInstall(previousDialogs);
    qoMessageBoxInstall(previousBox);
    qoFileAccess::installApi(previousApi);
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        DeleteFileA((folder + "\\" + data.cFileName).c_str());
      } while (FindNextFileA(h, &data));
      FindClose(h);
    }
    RemoveDirectoryA(folder.c_str());
    qocScoreTestEnv::TearDown();
  }
  // A preset of our own record.
  void savePreset(const char* name, int rate, int bits, int before, int after, int precision) {
    qocWaveExportSettings s;
    s.sampleRate = rate;
    s.bits = bits;
    s.leadingSeconds = before;
    s.trailingSeconds = after;
    s.highAccuracy = (int8_t)precision;
    ASSERT_TRUE(s.saveFile((folder + "\\" + name + ".prs").c_str()));
  }
  // Runs the dialog as the export makes it; true after "作成".
  bool runDialog(qowSaveWave& dialog) { return dialog.run(*window); }
  void makeAudioPart() {
    audioRef = qocScore::instance()->getPart(1)->soundRef();
    audioRef->suSetting = &audioSound;
    audioRef->setKind(2);
  }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  std::string folder;
  AudioSound audioSound;
  qocPartSoundRef* audioRef = nullptr;
  bool madeBuilder = false;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialogs = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// The dialog opens at the record's reset values even when "default.prs"
// holds others; choosing another entry and then "default" loads that file.
TEST_F(qowSaveWaveTest, OpensAtTheResetValuesAndLoadsTheChosenPreset) {
  savePreset("default", 22050, 8, 2, 3, 0);
  savePreset("other", 96000, 24, 1, 9, 1);
  std::vector<std::string> seen;
  g_script.act = [&seen](qowSaveWave& d) {
    seen.push_back(listed(d));
    choose(d, "other");
    seen.push_back(shown(d));
    choose(d, "default");
    seen.push_back(shown(d));
  };
  qowSaveWave dialog(folder.c_str());
  EXPECT_TRUE(runDialog(dialog));
  ASSERT_EQ(g_script.events.size(), 2u);
  EXPECT_EQ(g_script.events[0], "dialog:AUDIO ファイルの作成");
  EXPECT_EQ(g_script.events[1], "shown:44100 Hz 16 ﾋﾞｯﾄ 0 5 1");
  EXPECT_EQ(seen, (std::vector<std::string>{"default,other [default]", "96000 Hz 24 ﾋﾞｯﾄ 1 9 1",
                                            "22050 Hz 8 ﾋﾞｯﾄ 2 3 0"}));
  EXPECT_EQ(dialog.settings.sampleRate, 22050);
  EXPECT_EQ(dialog.settings.bits, 8);
  EXPECT_EQ(dialog.settings.highAccuracy, 0);
}

// Presets by hand and by our record: the older version 0 (a floating rate,
// no precision: it stays on), every rate of the list, and files the record
// refuses (other magic, a later version), which show the reset values.
TEST_F(qowSaveWaveTest, PresetsOfEachFormAndRate) {
  auto writeBytes = [this](const char* name, const std::string& bytes) {
    std::ofstream out(folder + "\\" + name + ".prs", std::ios::binary);
    out << bytes;
  };
  auto int32 = [](int v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  double rate0 = 22050.0;
  writeBytes("old", std::string("QOMV-SAVE-WAVE\0", 15) + std::string(1, '\0') +
                        std::string(reinterpret_cast<const char*>(&rate0), 8) + std::string(1, '\x08') + int32(3) +
                        int32(7));
  writeBytes("alien", std::string("QOMV-SAVE-WAVX\0", 15) + std::string(1, '\x01') + int32(15) +
                          std::string(15, '\0'));
  writeBytes("later", std::string("QOMV-SAVE-WAVE\0", 15) + std::string(1, '\x02') + int32(15) +
                          std::string(15, '\0'));
  const int rates[] = {11025, 22050, 44100, 48000, 96000};
  for (int rate : rates) savePreset(("r" + std::to_string(rate)).c_str(), rate, 16, 0, 1, 0);
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {
      {"old", "22050 Hz 8 ﾋﾞｯﾄ 3 7 1"},      {"alien", "44100 Hz 16 ﾋﾞｯﾄ 0 5 1"},
      {"later", "44100 Hz 16 ﾋﾞｯﾄ 0 5 1"},   {"missing", "44100 Hz 16 ﾋﾞｯﾄ 0 5 1"},
      {"r11025", "11025 Hz 16 ﾋﾞｯﾄ 0 1 0"},  {"r22050", "22050 Hz 16 ﾋﾞｯﾄ 0 1 0"},
      {"r44100", "44100 Hz 16 ﾋﾞｯﾄ 0 1 0"},  {"r48000", "48000 Hz 16 ﾋﾞｯﾄ 0 1 0"},
      {"r96000", "96000 Hz 16 ﾋﾞｯﾄ 0 1 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_script = Script();
    std::string seen;
    g_script.act = [&c, &seen](qowSaveWave& d) {
      // Another preset first, so that the reset values are seen to come back.
      choose(d, "r11025");
      d.presets.addItem("missing");
      choose(d, c.name);
      seen = shown(d);
    };
    qowSaveWave dialog(folder.c_str());
    EXPECT_TRUE(runDialog(dialog));
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(std::to_string(dialog.settings.sampleRate) + " Hz", seen.substr(0, seen.find(" Hz") + 3));
  }
}

// A rate or width the lists do not hold selects 44100 Hz and 16 bits, and
// "作成" then stores those.
TEST_F(qowSaveWaveTest, ARateOutsideTheListShowsAndStores44100) {
  qowSaveWave dialog(folder.c_str());
  dialog.settings.sampleRate = 12345;
  dialog.settings.bits = 12;
  EXPECT_TRUE(runDialog(dialog));
  EXPECT_EQ(g_script.events[1], "shown:44100 Hz 16 ﾋﾞｯﾄ 0 5 1");
  EXPECT_EQ(dialog.settings.sampleRate, 44100);
  EXPECT_EQ(dialog.settings.bits, 16);
}

// The margins as typed: a negative one shows its warning (the first only
// when both are) and keeps the dialog open; 0 passes; no number is 0.
TEST_F(qowSaveWaveTest, NegativeMarginsAreRefusedInOrder) {
  const std::string before = "box:演奏開始前の余白に 0 以下を指定できません。";
  const std::string after = "box:演奏終了後の余白に 0 以下を指定できません。";
  struct Case {
    const char* before;
    const char* after;
    std::vector<std::string> boxes;
    bool accepted;
  } cases[] = {
      {"0", "0", {}, true},       {"-1", "-1", {before}, false}, {"3", "-1", {after}, false},
      {"-5", "2", {before}, false}, {"x", "7", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + "/" + c.after);
    g_script = Script();
    g_script.act = [&c](qowSaveWave& d) {
      d.setItemText(qowSaveWave::kBeforeId, c.before);
      d.setItemText(qowSaveWave::kAfterId, c.after);
    };
    qowSaveWave dialog(folder.c_str());
    EXPECT_EQ(runDialog(dialog), c.accepted);
    std::vector<std::string> boxes(g_script.events.begin() + 2, g_script.events.end());
    EXPECT_EQ(boxes, c.boxes);
  }
}

// "設定を保存": the save dialog in the preset folder proposes the list's
// entry, the file is written and selected in the refilled list; a file
// saved outside the folder is written there but not listed, and "default"
// is selected; a file that cannot be written shows the file error.
TEST_F(qowSaveWaveTest, SavingAPresetThroughTheSaveDialog) {
  const std::string outside = home + "\\elsewhere.prs";
  struct Case {
    std::string path;
    std::string list;
    bool written;
    std::string box;
  } cases[] = {
      {folder + "\\mine.prs", "default,mine [mine]", true, ""},
      {outside, "default,mine [default]", true, ""},
      {home + "\\missing\\x.prs", "default,mine [default]", false,
       "box:ファイルの作成に失敗しました。\n\n" + home + "\\missing\\x.prs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    g_script = Script();
    g_script.savePath = c.path;
    g_script.button = IDCANCEL;
    std::string seen;
    g_script.act = [&seen](qowSaveWave& d) {
      d.widths.select(2);
      SendMessageA(d.hwnd, WM_COMMAND, qowSaveWave::kSaveId, 0);
      seen = listed(d);
    };
    qowSaveWave dialog(folder.c_str());
    runDialog(dialog);
    ASSERT_GE(g_script.events.size(), 3u);
    EXPECT_EQ(g_script.events[2], "save:設定ﾌｧｲﾙ (*.prs)|*.prs|" + folder + "\\default");
    EXPECT_EQ(seen, c.list);
    if (!c.box.empty()) { EXPECT_EQ(g_script.events.back(), c.box); }
    qocWaveExportSettings back;
    EXPECT_EQ(back.loadFile(c.path.c_str()), c.written);
    if (c.written) { EXPECT_EQ(back.bits, 24); }
  }
  DeleteFileA(outside.c_str());
}

// The command (5008) in either play mode: without a part whose built-in
// setting has an instrument it is refused with its notice and no dialog;
// with one, the settings and save dialogs, then the rendered file, or
// after a failed write the file error, no file and a false answer. In MIDI
// mode the parts are back on their MIDI settings afterwards.
TEST_F(qowSaveWaveTest, TheCommandRefusesOrWritesInEitherMode) {
  const std::string noAudio =
      "box:AUDIO パートがありません。VQS の設定を各楽譜パートで行ってください。AUDIO モードで使用できる楽器は VQS "
      "の「 新規 」ボタンを押し、楽器エディタ、ＫＢサンプラー、ＰＣサンプラーで作成できます。";
  qoaSettings* settings = qoaSettings::instance();
  ASSERT_NE(settings, nullptr);
  for (int mode : {1, 2}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    settings->clockMode = mode;
    g_script = Script();
    EXPECT_TRUE(window->exportWave());
    EXPECT_EQ(g_script.events, std::vector<std::string>{noAudio});
  }

  makeAudioPart();
  settings->clockMode = 2;
  g_script = Script();
  g_script.act = [](qowSaveWave& d) { d.setItemText(qowSaveWave::kAfterId, "1"); };
  const std::string missing = home + "\\missing\\out.wav";
  g_script.savePath = missing;
  EXPECT_FALSE(window->exportWave());
  ASSERT_EQ(g_script.events.size(), 4u);
  EXPECT_EQ(g_script.events[2].substr(0, 31), "save:WAVE format (*.wav)|*.wav|");
  EXPECT_EQ(g_script.events[3], "box:ファイルの作成に失敗しました。\n\n" + missing);
  EXPECT_EQ(GetFileAttributesA(missing.c_str()), INVALID_FILE_ATTRIBUTES);

  for (int mode : {2, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    settings->clockMode = mode;
    audioRef->setKind(mode);
    g_script = Script();
    g_script.act = [](qowSaveWave& d) { d.setItemText(qowSaveWave::kAfterId, "1"); };
    const std::string target = home + "\\out.wav";
    g_script.savePath = target;
    EXPECT_TRUE(window->exportWave());
    EXPECT_EQ(g_script.events.size(), 3u);
    const std::string bytes = fileBytes(target);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    EXPECT_EQ(audioRef->kind, mode);
    // The export's activation is let go again.
    EXPECT_EQ(audioSound.ready, 0);
    DeleteFileA(target.c_str());
  }
}

// The parts of the default score (treble, treble, bass, bass) and the
// instrument code each plays: a piano, a violin, the drum kit; the fourth
// part keeps its piano and plays nothing.
const int kPiano = 1, kStrings = 2, kDrums = 3;
const int kCodes[] = {0, 1, 41, suFactorySet::drumCode};

// The score, bar by bar (the middle line of a treble staff is B4, of a bass
// staff D3; the kit's bass drum is C2, key 36, its snare D2, key 38):
// bar 1 the piano alone (C4 E4 G4 C5); bar 2 the drums alone, bass drum,
// snare, bass drum and a rest (a bar lasts as long as what its parts hold),
// so that the violin comes in over silence; bar 3 the violin's held A4
// alone; bar 4 all three.
struct Entered {
  int part, bar;
  const char* item;
  int row;
};
const Entered kScore[] = {
    {kPiano, 1, "note\tlen=4", 6},    {kPiano, 1, "note\tlen=4", 4},     {kPiano, 1, "note\tlen=4", 2},
    {kPiano, 1, "note\tlen=4", -1},   {kDrums, 2, "note\tlen=4", 8},     {kDrums, 2, "note\tlen=4", 7},
    {kDrums, 2, "note\tlen=4", 8},    {kDrums, 2, "rest\tlen=4", 0},     {kStrings, 3, "note\tlen=1", 1},
    {kPiano, 4, "note\tlen=2", 4},    {kPiano, 4, "note\tlen=2", 2},     {kStrings, 4, "note\tlen=1", -1},
    {kDrums, 4, "note\tlen=2", 8},    {kDrums, 4, "note\tlen=2", 7},
};

// Seconds of a length code at the score's tempo (quarters to the minute).
double seconds(int len, int tempo) { return 4.0 / len * 60.0 / tempo; }

// The factory set of the staged install tree (read, never written) on a
// new score made at the first start with no MIDI output device, which
// plays the built-in source.
class qowSaveWaveMusicTest : public qowSaveWaveTest {
protected:
  void SetUp() override {
    qowSaveWaveTest::SetUp();
    if (HasFatalFailure()) return;
    const char* stage = std::getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    qoaPath::instance()->installFolder = stage;
    previousHost = qocMuiMain::setInstance(&host);
    hostSet = true;
    qoaSettings::instance()->clockMode = 2;
    ASSERT_TRUE(window->openScore("", 13, false));
  }
  void TearDown() override {
    qowSaveWaveTest::TearDown();
    if (hostSet) qocMuiMain::setInstance(previousHost);
  }

  // A note or rest placed in the part's bar as a click in input mode
  // places it, after the ones placed before.
  void enter(const Entered& e) {
    std::unique_ptr<qocItem> item(qocItemFactory::instance()->createFromText(e.item));
    ASSERT_NE(item, nullptr) << e.item;
    item->startPos = position[e.part][e.bar] += 10;
    item->startRow = e.row;
    ASSERT_TRUE(edit.commands.placeItem(e.part, e.bar, item.get(), 2));
  }

  qocPartSoundSu* builtinOf(int part) {
    qocPartSoundRef* ref = qocScore::instance()->getPart(part)->soundRef();
    return ref ? dynamic_cast<qocPartSoundSu*>(ref->suSetting) : nullptr;
  }

  qocMuiMain host;
  qocMuiMain* previousHost = nullptr;
  bool hostSet = false;
  int position[5][5] = {};
};

// The export of a piano, a violin and a drum part made as a user makes
// them: notes placed as a click places them, each part's built-in setting
// on the factory instrument of its program, the menu command with its
// dialogs. The file goes with what it must hold (NAME.music: each note's
// onset, the held A4's pitch, each part's level) into the build's
// music-out folder, where tools/music-check.py reads it on the host.
TEST_F(qowSaveWaveMusicTest, APianoAViolinAndADrumPartSoundInTheExportedFile) {
  qocScore* score = qocScore::instance();
  const int tempo = score->defaultTempo.tempo;
  ASSERT_GT(tempo, 0);
  // Each part waits for the factory instrument of its program, read when
  // the export first sounds it.
  for (int part : {kPiano, kStrings, kDrums}) {
    qocPartSoundSu* builtin = builtinOf(part);
    ASSERT_NE(builtin, nullptr) << "part " << part;
    ASSERT_TRUE(builtin->chooseFactoryInstrument(kCodes[part]));
  }
  for (const Entered& e : kScore) ASSERT_NO_FATAL_FAILURE(enter(e));

  const std::string folder = musicOutFolder();
  const std::string name = folder + "\\main-window-export";
  DeleteFileA((name + ".wav").c_str());
  DeleteFileA((name + ".music").c_str());
  g_script.savePath = name + ".wav";
  g_script.act = [](qowSaveWave& d) { d.setItemText(qowSaveWave::kAfterId, "1"); };
  // "AUDIO ファイルの作成" as the menu sends it: the dialog at its reset
  // values (44100 Hz, 16 bits, nothing before) with one second after, the
  // save dialog, and nothing more.
  EXPECT_TRUE(window->onCommand(MAKEWPARAM(5008, 0), 0));
  ASSERT_EQ(g_script.events.size(), 3u);
  EXPECT_EQ(g_script.events[0], "dialog:AUDIO ファイルの作成");
  EXPECT_EQ(g_script.events[1], "shown:44100 Hz 16 ﾋﾞｯﾄ 0 5 1");
  EXPECT_EQ(g_script.events[2].substr(0, 31), "save:WAVE format (*.wav)|*.wav|");
  for (int part : {kPiano, kStrings, kDrums}) {
    suInstFile* bound = builtinOf(part)->player.instrument();
    ASSERT_NE(bound, nullptr) << "part " << part;
    EXPECT_NE(std::strstr(bound->header.path.text(), suFactorySet::title(suFactorySet::indexOf(kCodes[part]))),
              nullptr)
        << bound->header.path.text();
  }

  // Stereo 16-bit at 44100 Hz: the four bars and the two quarters the
  // performance gives the last releases, in whole blocks, then the second
  // after the end.
  const std::string bytes = fileBytes(g_script.savePath);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  const double length = (bytes.size() - 44) / 4 / 44100.0;
  const double rendered = 4 * seconds(1, tempo) + 2 * seconds(4, tempo) + 1.0;
  EXPECT_GE(length, rendered);
  EXPECT_LT(length, rendered + 0.1);

  // What the file must hold: every note's onset at its place in the score
  // (bar 1 starts the file), the violin's A4 at 440 Hz once its bow has
  // come in and before its release, each part heard alone in its own bar
  // and all three in the last, silence where nothing plays.
  std::ostringstream music;
  music << "# main window WAVE export: piano bar 1, drums bar 2, violin A4 bar 3, all in bar 4 at " << tempo
        << " quarters a minute\n";
  double at[5][5] = {};
  std::vector<double> onsets;
  for (const Entered& e : kScore) {
    const int len = std::atoi(std::strchr(e.item, '=') + 1);
    const double start = (e.bar - 1) * seconds(1, tempo) + at[e.part][e.bar];
    at[e.part][e.bar] += seconds(len, tempo);
    bool seen = false;
    for (double o : onsets) seen = seen || o == start;
    if (!seen && std::strncmp(e.item, "note", 4) == 0) onsets.push_back(start);
  }
  for (double o : onsets) music << "onset " << o << "\n";
  const double bar = seconds(1, tempo), quarter = seconds(4, tempo);
  music << "pitch " << 2 * bar + 0.3 << " " << 3 * bar - 0.1 << " 440\n";
  // The piano's G4 (equal temperament on A4 = 440 Hz), past its hammer.
  music << "pitch " << 2 * quarter + 0.05 << " " << 3 * quarter - 0.05 << " 391.995\n";
  music << "level 0 " << bar << " -30\n";
  music << "level " << bar << " " << 2 * bar << " -30\n";
  music << "level " << 2 * bar << " " << 3 * bar << " -30\n";
  music << "level " << 3 * bar << " " << 4 * bar << " -30\n";
  // The rest that ends bar 2: the drums have died away and the violin has
  // not begun; and after the last release the file is silent.
  music << "silent " << 2 * bar - quarter + 0.1 << " " << 2 * bar - 0.05 << "\n";
  music << "silent " << 4 * bar + 0.5 << " " << length - 0.01 << "\n";
  std::ofstream(name + ".music", std::ios::binary) << music.str();
}

// The export right after the wave device has played (it runs on between a
// play and an export, as in the program): the workstation's output is not
// idle yet when the export drops what was left waiting, and that drop must
// not take the notes of the export's own first block. The piano's first
// note, at the start of bar 1, sounds within the file's first block.
TEST_F(qowSaveWaveMusicTest, AnExportRightAfterTheDeviceHasPlayedStartsWithItsFirstNote) {
  const int kFrames = 2048;
  waveFakeDevice wave{1, 0};
  suRack* rack = suRack::instance();
  ASSERT_NE(rack, nullptr);
  rack->audioOutChoices.rebuild();
  ASSERT_EQ(rack->audioOutChoices.count(), 1);
  rack->audioOutput.record.assign(*rack->audioOutChoices.at(0));
  rack->audioOutput.format.setFrames(kFrames);
  ASSERT_TRUE(rack->workstation.setOutputFormat(44100.0, 16, kFrames));
  qocPartSoundSu* builtin = builtinOf(kPiano);
  ASSERT_NE(builtin, nullptr);
  ASSERT_TRUE(builtin->chooseFactoryInstrument(kCodes[kPiano]));
  ASSERT_NO_FATAL_FAILURE(enter({kPiano, 1, "note\tlen=4", 6}));
  ASSERT_NO_FATAL_FAILURE(enter({kPiano, 1, "note\tlen=4", 4}));

  const std::string path = home + "\\after-play.wav";
  g_script.savePath = path;
  g_script.act = [](qowSaveWave& d) { d.setItemText(qowSaveWave::kAfterId, "1"); };
  // A first export reads the piano, as a play would: the export looked at
  // then has nothing of its own to wait for.
  ASSERT_TRUE(window->onCommand(MAKEWPARAM(5008, 0), 0));
  // Nothing returns between the device's start and its stop.
  ASSERT_TRUE(rack->startAudioOut());
  const int ring = rack->audioOutput.format.bufferCount;
  EXPECT_EQ(wave.play(ring + 4), ring + 4);
  EXPECT_TRUE(window->onCommand(MAKEWPARAM(5008, 0), 0));
  EXPECT_TRUE(rack->audioOutRunning.load()) << "the device plays on after the export";
  rack->stopAudioOut();

  const std::string bytes = fileBytes(path);
  ASSERT_GT(bytes.size(), 44u + 4u * kFrames);
  const int16_t* samples = reinterpret_cast<const int16_t*>(bytes.data() + 44);
  const int frames = (int)((bytes.size() - 44) / 4);
  int first = -1;
  for (int f = 0; f < frames && first < 0; ++f)
    if (samples[2 * (size_t)f] != 0 || samples[2 * (size_t)f + 1] != 0) first = f;
  EXPECT_GE(first, 0);
  EXPECT_LT(first, kFrames) << "the first note sounds at " << first / 44100.0 << " s";
  DeleteFileA(path.c_str());
}

}  // namespace savewave
