// The built-in sound source on a new user's machine, through the real
// objects: the application object's first start against a copy of the
// staged tree, the real rack, qocMuiMain and workstation, the main window
// and its instrument pane; only the devices are fakes (wave and MIDI device
// tables). The first start's play mode follows the devices; the WAVE
// export renders offline in either mode and with no wave device at all;
// the pane's "新規" and "楽器" work on the program's workstation, and a new
// instrument made with "新規" is saved, bound to a part and heard in the
// export.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../audio/waveFakeDevice.h"
#include "../midi/midiFakeOut.h"
#include "../sound/data/suTestSine.h"
#include "../sound/ui/suModalDialogScript.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaStartAsEntry.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPart.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "qowSaveWave.h"
#include "muiEffectWindows.h"
#include "qocGuiwInstSettings.h"
#include "suGuiwInstList.h"
#include "suGuiwInstTable.h"
#include "suGuiwWsWindows.h"
#include "suInstInfo.h"
#include "suFileWriter.h"
#include "suGuiwInstPanel.h"
#include "suGuiwSndDataDlg.h"
#include "suGuiwTypeSelDlg.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suKeyMap.h"
#include "suPresetStore.h"
#include "suRack.h"
#include "suSampleKeyNode.h"
#include "suWs.h"

namespace firstaudio {

std::string text(const qoStr& value) { return value.text() ? value.text() : ""; }

// What is queued, a bounded number of messages a round: a window that
// keeps posting to itself is reported rather than waited on for ever.
void pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    int n = 0;
    while (n < 2000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      ++n;
    }
    if (n == 2000) {
      char name[64] = "";
      GetClassNameA(msg.hwnd, name, sizeof name);
      ADD_FAILURE() << "messages keep coming: " << msg.message << " to " << name << " " << msg.wParam;
      return;
    }
  }
}

// What the scripted user met, in order: "box:<text>", "dialog:<class>".
struct Script {
  std::vector<std::string> events;
  std::string target;  // the WAVE file the save dialog names
  bool makeSoundData = false;  // "ｻｳﾝﾄﾞﾃﾞｰﾀの作成" is confirmed, else cancelled
};
Script g_script;

int WINAPI scriptBox(HWND, const char* message, const char*, unsigned) {
  g_script.events.push_back(std::string("box:") + message);
  return std::strstr(message, "上書きしますか") ? IDYES : IDOK;
}

// The first start's device dialogs (audio devices, the MIDI MAPPER) are
// cancelled; the WAVE export's settings dialog is confirmed with one
// second after the end; the type of a new instrument is the first row's,
// clicked as the user clicks it.
int scriptDialog(qoWinDialog* dialog) {
  g_script.events.push_back("dialog:" + text(dialog->className));
  if (auto* wave = dynamic_cast<qowSaveWave*>(dialog)) {
    wave->setItemText(qowSaveWave::kAfterId, "1");
    PostMessageA(wave->hwnd, WM_COMMAND, IDOK, 0);
    return 0;
  }
  auto* data = dynamic_cast<suGuiwSndDataDlg*>(dialog);
  if (data && g_script.makeSoundData) {
    dlgscript::postClick(data->content.hwnd, data->okButton.rect);
    return 0;
  }
  if (auto* types = dynamic_cast<suGuiwTypeSelDlg*>(dialog)) {
    dlgscript::postClick(types->content.hwnd, types->okButton.rect);
    return 0;
  }
  return IDCANCEL;
}

BOOL WINAPI scriptSaveDialog(OPENFILENAMEA* ofn) {
  lstrcpynA(ofn->lpstrFile, g_script.target.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PCM WAVE file as its format describes it: the "fmt " numbers and the
// samples of the "data" chunk, 16-bit, as fractions of full scale.
struct Wave {
  int channels = 0, rate = 0, bits = 0;
  std::vector<double> samples;  // interleaved
  std::string problem;
  int frames() const { return channels ? (int)samples.size() / channels : 0; }
  // The largest magnitude over frames [from, to).
  double peak(int from, int to) const {
    double p = 0.0;
    for (int f = from < 0 ? 0 : from; f < to && f < frames(); ++f)
      for (int c = 0; c < channels; ++c) p = std::max(p, std::fabs(samples[(size_t)f * channels + c]));
    return p;
  }
};

Wave readWave(const std::string& bytes) {
  Wave wave;
  auto u16 = [&bytes](size_t at) { return (unsigned)(unsigned char)bytes[at] | (unsigned)(unsigned char)bytes[at + 1] << 8; };
  auto u32 = [&u16](size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    wave.problem = "no RIFF WAVE header";
    return wave;
  }
  for (size_t p = 12; p + 8 <= bytes.size();) {
    const std::string id = bytes.substr(p, 4);
    const size_t size = u32(p + 4);
    if (p + 8 + size > bytes.size()) {
      wave.problem = "chunk " + id + " past the end";
      return wave;
    }
    if (id == "fmt ") {
      wave.channels = (int)u16(p + 10);
      wave.rate = (int)u32(p + 12);
      wave.bits = (int)u16(p + 22);
    } else if (id == "data" && wave.bits == 16) {
      for (size_t at = p + 8; at + 1 < p + 8 + size; at += 2) wave.samples.push_back((int16_t)u16(at) / 32768.0);
    }
    p += 8 + size + (size & 1);
  }
  if (wave.bits != 16) wave.problem = "not 16-bit PCM";
  return wave;
}

bool makeFolders(const std::string& folder) {
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1))
    CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  return GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class qoaMainFirstAudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_script = Script();
    previousBox = qoMessageBoxInstall(scriptBox);
    qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaMainFirstAudio-" + std::to_string(GetCurrentProcessId());
    const std::string install = top + "\\inst";
    home = top + "\\home";
    qoFileAccess files;
    files.deleteFolder(top.c_str());
    ASSERT_TRUE(files.createFolderPath(install.c_str()));
    ASSERT_TRUE(files.copyFolder(install.c_str(), stageDir));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    qoaPath::instance()->homeFolder = home.c_str();
    // The sound source's folder, as the path service's start sets it.
    qoaPath::instance()->soundFolder = (home + "\\sound").c_str();
    for (int kind : {30, 34, 35, 31, 32, 33})
      ASSERT_TRUE(files.createFolderPath(qoaPath::instance()->folder(kind, false)));
    ASSERT_TRUE(qoFileAccess::createGlobal());
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocFile::createGlobal());
    ASSERT_TRUE(qocPerfBuilder::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMuiMain::createGlobal());
    dialogBefore = qoWinDialogAnswerInstall(scriptDialog);
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getSaveFileName = scriptSaveDialog;
    apiBefore = qoFileAccess::installApi(&api);
    previousEdit = qocEditMgr::setInstance(&edit);
  }
  void TearDown() override {
    if (top.empty()) return;
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    pump();
    qocEditMgr::setInstance(previousEdit);
    qoFileAccess::installApi(apiBefore);
    qoWinDialogAnswerInstall(dialogBefore);
    qocMuiMain::destroyGlobal();
    fakeWave.reset();
    fakeMidi.reset();
    qoaMain::destroyGlobal();
    qocPerfBuilder::destroyGlobal();
    qocFile::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qocScore::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess::destroyGlobal();
    qoFileAccess().deleteFolder(top.c_str());
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }

  // The devices the machine has, then the first start (with the settings
  // file `make run` writes when settingsClockMode is 1 or 2, without any
  // when 0) and the main window with its first empty score.
  void start(int midiOuts, int waveOuts, int settingsClockMode = 0) {
    fakeMidi.reset(new midiFakeOut(midiOuts, 0));
    fakeWave.reset(new waveFakeDevice(waveOuts, 0));
    if (settingsClockMode != 0) {
      ASSERT_TRUE(qoFileAccess::instance()->createFolderPath(qoaPath::instance()->configFolder()));
      ASSERT_TRUE(suRack::createGlobal());
      qoaSettings::instance()->midiMapperModule = "no device";
      qoaSettings::instance()->clockMode = settingsClockMode;
      ASSERT_EQ(qofSettingsWriter().write(*qoaSettings::instance(), *suRack::instance()), 0);
      suRack::destroyGlobal();
      qoaSettings::instance()->reset();
    }
    ASSERT_TRUE(qoaStartAsEntry(qoaMain::instance()));
    ASSERT_EQ(qoaMain::instance()->initReport, 0);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    // The program entry's: the sound windows open under it.
    window->markAsMainWindow();
    ASSERT_TRUE(window->openScore("", 13, false));
    ws = &suRack::instance()->workstation;
    g_script.events.clear();
  }

  // A note of length code len placed in the part's bar as a click in input
  // mode places it (treble staff: row 6 is C4, key 60).
  void enter(int part, int bar, int position, int len, int row) {
    std::unique_ptr<qocItem> note(
        qocItemFactory::instance()->createFromText(("note\tlen=" + std::to_string(len)).c_str()));
    ASSERT_NE(note, nullptr);
    note->startPos = position;
    note->startRow = row;
    ASSERT_TRUE(edit.commands.placeItem(part, bar, note.get(), 2));
  }

  qocPartSoundSu* builtinOf(int part) {
    qocPartSoundRef* ref = qocScore::instance()->getPart(part)->soundRef();
    return ref ? dynamic_cast<qocPartSoundSu*>(ref->suSetting) : nullptr;
  }

  // The export command (5008) as the menu sends it, into name.wav.
  Wave exportWave(const std::string& name) {
    g_script.target = home + "\\" + name + ".wav";
    DeleteFileA(g_script.target.c_str());
    EXPECT_TRUE(window->onCommand(MAKEWPARAM(5008, 0), 0));
    return readWave(fileBytes(g_script.target));
  }

  // The instrument pane shown (switch 11) and its button pressed as a
  // click presses it.
  void pressPaneButton(int id) {
    qocMainSw::instance()->setOn(11, true);
    window->refreshAll();
    pump();
    suGuiwInstPanel& panel = window->soundList;
    qoCtrl* button = panel.buttons.elementById(id);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->disabled);
    const LPARAM at = MAKELPARAM(button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2);
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, at);
    pump();
  }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  std::string top, home;
  suWs* ws = nullptr;
  std::unique_ptr<midiFakeOut> fakeMidi;
  std::unique_ptr<waveFakeDevice> fakeWave;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn dialogBefore = nullptr;
  const qoFileAccessApi* apiBefore = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// The first start (no settings file) takes the play mode from the devices:
// AUDIO only with a wave output and no MIDI output; a settings file keeps
// the mode it holds. The mode reaches the new score's parts.
struct ModeCase {
  int midiOuts, waveOuts, settingsClockMode, mode;
};

class qoaMainFirstAudioModeTest : public qoaMainFirstAudioTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(qoaMainFirstAudioModeTest, TheFirstStartPicksAudioOnlyWithAWaveDeviceAndNoMidiDevice) {
  const ModeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(c.midiOuts, c.waveOuts, c.settingsClockMode));
  EXPECT_EQ(qoaSettings::instance()->clockMode, c.mode);
  qocPartSoundRef* ref = qocScore::instance()->getPart(1)->soundRef();
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->kind, c.mode);
  // The mode is written back at the end and read at the next start.
  ASSERT_TRUE(qoaMain::instance()->saveEnvironment());
  qoaSettings::instance()->clockMode = 0;
  ASSERT_TRUE(qoaMain::instance()->loadEnvironment());
  EXPECT_EQ(qoaSettings::instance()->clockMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Devices, qoaMainFirstAudioModeTest,
                         ::testing::Values(ModeCase{0, 1, 0, 2},   // a desktop under Wine
                                           ModeCase{0, 0, 0, 1},   // no device at all
                                           ModeCase{1, 1, 0, 1},   // a MIDI device
                                           ModeCase{1, 0, 0, 1},   //
                                           ModeCase{0, 1, 1, 1},   // settings say MIDI
                                           ModeCase{0, 0, 2, 2}));  // settings say AUDIO

// The notice when no part's built-in setting has an instrument; then,
// in MIDI mode and with no wave device at all, a part bound to an
// instrument of the sound source's own model (written by its writer, read
// back by the workstation) is rendered into the WAVE file: silent before
// the note, its sine while the sample lasts. Afterwards the parts are back
// on their MIDI settings and the built-in one is let go again.
TEST_F(qoaMainFirstAudioTest, TheExportRendersInMidiModeWithoutAWaveDevice) {
  ASSERT_NO_FATAL_FAILURE(start(0, 0));
  ASSERT_EQ(qoaSettings::instance()->clockMode, 1);
  ASSERT_FALSE(suRack::instance()->audioOutRunning.load());
  enter(1, 1, 10, 1, 6);

  // As a score whose parts were saved without a built-in instrument: none
  // of them waits for its factory instrument.
  for (int i = 1; i <= qocScore::instance()->parts.count() - 1; ++i)
    if (qocPartSoundSu* builtin = builtinOf(i)) builtin->pendingFactoryCode = 0;
  exportWave("nothing");
  EXPECT_EQ(g_script.events,
            (std::vector<std::string>{"box:AUDIO パートがありません。VQS の設定を各楽譜パートで行ってください。AUDIO "
                                      "モードで使用できる楽器は VQS の「 新規 」ボタンを押し、楽器エディタ、ＫＢサンプラー、"
                                      "ＰＣサンプラーで作成できます。"}));
  EXPECT_EQ(GetFileAttributesA(g_script.target.c_str()), INVALID_FILE_ATTRIBUTES);

  qocMuiMain* sound = qocMuiMain::instance();
  const std::string work = text(sound->workPresetFolder());
  ASSERT_TRUE(makeFolders(work));
  ASSERT_TRUE(makeFolders(text(sound->dataFolder())));
  const std::string path = work + "\\Bell-0001-0001.vqswork";
  ASSERT_TRUE(suTestWriteSineWork(path));
  suInstFile* bell = nullptr;
  ASSERT_TRUE(ws->readInstrumentFile(path.c_str(), &bell));
  ASSERT_EQ(ws->registerInstrument(bell), bell);
  qocPartSoundSu* part = builtinOf(1);
  ASSERT_NE(part, nullptr);
  ASSERT_TRUE(ws->assignInstrument(part->player, bell));
  ASSERT_FALSE(part->ready);

  g_script.events.clear();
  const Wave wave = exportWave("midi-mode");
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"dialog:qowSaveWave"}));
  ASSERT_EQ(wave.problem, "");
  EXPECT_EQ(wave.channels, 2);
  EXPECT_EQ(wave.rate, 44100);
  // A whole note at the default tempo and the second after the end.
  ASSERT_GT(wave.frames(), 44100 * 2);
  int onset = -1;
  for (int f = 0; f < wave.frames() && onset < 0; ++f)
    if (wave.peak(f, f + 1) > 0.01) onset = f;
  ASSERT_GE(onset, 0) << "the file is silent";
  EXPECT_LT(onset, 44100 / 2);
  EXPECT_GT(wave.peak(onset, onset + 44100 / 2), 0.1);
  // Its pitch from the rising zero crossings of the first channel over a
  // held stretch.
  int rising = 0;
  const int from = onset + 4410, to = onset + 4410 + 22050;
  for (int f = from + 1; f < to; ++f)
    if (wave.samples[(size_t)(f - 1) * 2] < 0.0 && wave.samples[(size_t)f * 2] >= 0.0) ++rising;
  const double hz = rising * 44100.0 / (to - from);
  // Key 60 of a sample recorded at 440 Hz sounds at C4.
  EXPECT_NEAR(hz, 261.63, 2.6);

  EXPECT_EQ(qoaSettings::instance()->clockMode, 1);
  EXPECT_EQ(qocScore::instance()->getPart(1)->soundRef()->kind, 1);
  EXPECT_FALSE(part->ready);
  EXPECT_LT(ws->participants.indexOf(&part->player), 0);
}

// The pane's buttons in the program's own set-up, with a wave device that
// was never opened: "新規" makes a work instrument on the running
// workstation, lists it and opens its editor; "楽器" opens the instrument
// list. Nothing is logged as failed.
TEST_F(qoaMainFirstAudioTest, ThePanesNewAndInstrumentButtonsWorkOnTheProgramsWorkstation) {
  ASSERT_NO_FATAL_FAILURE(start(0, 1));
  suGuiwInstPanel& panel = window->soundList;
  ASSERT_EQ(panel.workstation, ws);
  ASSERT_NO_FATAL_FAILURE(pressPaneButton(suGuiwInstPanel::kNewId));
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"dialog:suGuiwTypeSelDlg"}));
  ASSERT_EQ(ws->openInstruments.count(), 1);
  suInstFile* made = ws->openInstruments.at(0);
  EXPECT_EQ(text(made->header.name), "NewSound-0001-0001");
  EXPECT_EQ(panel.selectedDocument(), made);
  EXPECT_GE(panel.list.workIndexOf(made), 0);
  EXPECT_NE(ws->findEditor(made), nullptr);

  ASSERT_NO_FATAL_FAILURE(pressPaneButton(suGuiwInstPanel::kChooseId));
  EXPECT_TRUE(ws->instrumentListFlag());
  // The list's "ｻｳﾝﾄﾞﾃﾞｰﾀ作成" asks for its scope (the dialog is cancelled).
  auto* windows = dynamic_cast<suGuiwWsWindows*>(muiEffectWindows::instance());
  ASSERT_NE(windows, nullptr);
  suGuiwInstList& list = windows->instrumentList;
  ASSERT_TRUE(list.isOpen());
  qoCtrl* create = list.buttons().elementById(suGuiwInstList::kCreateDataId);
  ASSERT_NE(create, nullptr);
  g_script.events.clear();
  const LPARAM at = MAKELPARAM(create->rect.x + create->rect.width / 2, create->rect.y + create->rect.height / 2);
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, at);
  pump();
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"dialog:suGuiwSndDataDlg"}));
  list.closeWindow();
  pump();

  // Again after the score is replaced ("新規作成"): the views let go of the
  // workstation and take it back, and "新規" makes a second instrument.
  ASSERT_TRUE(window->openScore("", 13, false));
  EXPECT_EQ(panel.workstation, ws);
  g_script.events.clear();
  ASSERT_NO_FATAL_FAILURE(pressPaneButton(suGuiwInstPanel::kNewId));
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"dialog:suGuiwTypeSelDlg"}));
  EXPECT_EQ(ws->openInstruments.count(), 2);
}

// A new user's own instrument: "新規" in the pane makes it on the program's
// workstation, it is filled (the sound source's own objects stand for the
// editor's edits) and saved into the Work Preset folder, chosen for the
// first part in "Audio 楽器の選択" from the part's row, and heard in the WAVE
// export.
TEST_F(qoaMainFirstAudioTest, ANewInstrumentIsSavedBoundToAPartAndHeardInTheExport) {
  ASSERT_NO_FATAL_FAILURE(start(0, 1));
  ASSERT_EQ(qoaSettings::instance()->clockMode, 2);
  enter(1, 1, 10, 1, 6);
  ASSERT_NO_FATAL_FAILURE(pressPaneButton(suGuiwInstPanel::kNewId));
  ASSERT_EQ(ws->openInstruments.count(), 1);
  auto* made = dynamic_cast<suContentInstFile*>(ws->openInstruments.at(0));
  ASSERT_NE(made, nullptr);
  // The editor "新規" opened lets go first: the edits come from outside it.
  ASSERT_NE(ws->findEditor(made), nullptr);
  ASSERT_TRUE(qocMuiMain::instance()->closeInstrumentEditor(made));
  pump();
  ASSERT_TRUE(suTestFillSine(*made));
  made->setModified(true);
  ASSERT_TRUE(ws->saveInstrument(window.get(), made));
  const std::string path = text(made->header.path);
  EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;

  // The part's row, then "楽器の変更" as its menu sends it.
  qocPartSoundSu* part = builtinOf(1);
  ASSERT_NE(part, nullptr);
  qocMainSw::instance()->setOn(3, true);
  window->refreshAll();
  pump();
  qocGuiwInstSettings& rows = window->instSettings;
  ASSERT_GE(rows.rowOfSetting(part), 0);
  rows.selectRow(rows.rowOfSetting(part));
  SendMessageA(rows.hwnd, WM_COMMAND, MAKEWPARAM(qocGuiwInstSettings::kCmdInstrument, 0), 0);
  pump();
  auto* windows = dynamic_cast<suGuiwWsWindows*>(muiEffectWindows::instance());
  ASSERT_NE(windows, nullptr);
  suGuiwInstList& list = windows->instrumentList;
  ASSERT_TRUE(list.isOpen());
  EXPECT_EQ(list.player, &part->player);
  int row = -1;
  for (int r = 0; r < list.table().entries.count(); ++r)
    if (text(list.table().entries.get(r)->path) == path) row = r;
  ASSERT_GE(row, 0) << "the saved instrument is listed";
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(list.table().cellRectById(x, y, w, h, row, suGuiwInstTable::kColumnName));
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + w / 2, y + h / 2));
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x + w / 2, y + h / 2));
  pump();
  // A saved instrument has no sound data yet: "ｻｳﾝﾄﾞﾃﾞｰﾀ作成" for the
  // selected row makes it, and the row is tried.
  g_script.makeSoundData = true;
  qoCtrl* create = list.buttons().elementById(suGuiwInstList::kCreateDataId);
  ASSERT_NE(create, nullptr);
  const LPARAM createAt = MAKELPARAM(create->rect.x + create->rect.width / 2, create->rect.y + create->rect.height / 2);
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, createAt);
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, createAt);
  pump();
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + w / 2, y + h / 2));
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x + w / 2, y + h / 2));
  pump();
  qoCtrl* confirm = list.buttons().elementById(suGuiwInstList::kConfirmId);
  ASSERT_NE(confirm, nullptr);
  ASSERT_FALSE(confirm->disabled);
  const LPARAM at = MAKELPARAM(confirm->rect.x + confirm->rect.width / 2, confirm->rect.y + confirm->rect.height / 2);
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list.hwnd, WM_LBUTTONUP, 0, at);
  pump();
  EXPECT_FALSE(list.isOpen());
  ASSERT_NE(part->player.instrument(), nullptr);
  EXPECT_EQ(text(part->player.instrument()->header.path), path);

  g_script.events.clear();
  const Wave wave = exportWave("new-instrument");
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"dialog:qowSaveWave"}));
  ASSERT_EQ(wave.problem, "");
  ASSERT_GT(wave.frames(), 44100 * 2);
  EXPECT_GT(wave.peak(0, 44100), 0.1) << "the new instrument is heard";
}

}  // namespace firstaudio
