// The performance lets go of the document before it is replaced: the
// application's side of the score's sound calls over the real main window,
// score, file service, playback controller, timeline builder and MIDI file
// export. A part plays through a MIDI setting that records any call made
// on it after its destructor, so a performer kept past New or Open shows
// as soon as anything reaches its setting; a pointer kept without a call
// shows in the builder's channels.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "../score/model/qocScoreTestEnv.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocMainSw.h"
#include "qocPart.h"
#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPerfBuilder.h"
#include "qocPlayback.h"
#include "qowMain.h"
#include "midiModule.h"
#include "muiMain.h"
#include "muiSlotMidi.h"
#include "suFactorySet.h"
#include "suInstFile.h"
#include "suRack.h"
#include "suWs.h"

namespace scoresound {

// The watched settings alive now, the storage of those deleted, and the
// calls that reached a deleted one.
std::set<const void*>& liveSettings() {
  static std::set<const void*> live;
  return live;
}
std::vector<void*>& deadSettings() {
  static std::vector<void*> dead;
  return dead;
}
std::vector<std::string>& lateCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// A MIDI setting counted ready and enabled, so that its part's channel
// joins the performance without a device. Its delete keeps the storage
// and leaves a dead setting of the same kind in it: a call through a
// pointer kept past the delete is recorded instead of reading freed
// memory.
class WatchedSetting : public qocPartSoundMidi {
public:
  WatchedSetting() { liveSettings().insert(this); }
  ~WatchedSetting() override { liveSettings().erase(this); }
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* storage) {
    ::new (storage) WatchedSetting(Dead{});
    deadSettings().push_back(storage);
  }
  // The dead settings go for good once nothing can reach them.
  static void bury() {
    for (void* storage : deadSettings()) {
      static_cast<WatchedSetting*>(storage)->~WatchedSetting();
      ::operator delete(storage);
    }
    deadSettings().clear();
  }

  bool isReady() const override { return alive("isReady"); }
  bool isEnabled() const override { return alive("isEnabled"); }
  bool releaseAll() override { return alive("releaseAll") && qocPartSoundMidi::releaseAll(); }
  bool releaseHeld() override { return alive("releaseHeld") && qocPartSoundMidi::releaseHeld(); }
  bool noteOn(int note, int velocity) override { return alive("noteOn") && qocPartSoundMidi::noteOn(note, velocity); }
  bool noteOff(int note, int velocity) override {
    return alive("noteOff") && qocPartSoundMidi::noteOff(note, velocity);
  }
  muiSlotMidi* moduleSlot() const override {
    return alive("moduleSlot") ? qocPartSoundMidi::moduleSlot() : nullptr;
  }
  int paramValue(int kind) const override { return alive("paramValue") ? qocPartSoundMidi::paramValue(kind) : 0; }
  bool setParamValue(int kind, int value) override {
    return alive("setParamValue") && qocPartSoundMidi::setParamValue(kind, value);
  }

private:
  struct Dead {};
  explicit WatchedSetting(Dead) {}
  bool alive(const char* call) const {
    if (liveSettings().count(this)) return true;
    lateCalls().push_back(std::string(call) + " after the destructor");
    return false;
  }
};

// The export's settings dialog takes OK; the save dialog the path given.
std::string g_exportPath;
int exportDialog(qoWinDialog* dialog) {
  PostMessageA(dialog->hwnd, WM_COMMAND, IDOK, 0);
  return 0;
}
BOOL WINAPI exportSaveDialog(OPENFILENAMEA* ofn) {
  lstrcpynA(ofn->lpstrFile, g_exportPath.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}
int WINAPI answerBox(HWND, const char* text, const char*, unsigned) {
  return std::strstr(text, "上書きしますか") ? IDYES : IDOK;
}

class qoaScoreSoundTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    lateCalls().clear();
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getSaveFileName = exportSaveDialog;
    api.messageBox = answerBox;
    previousApi = qoFileAccess::installApi(&api);
    previousBox = qoMessageBoxInstall(answerBox);
    previousDialogs = qoWinDialogAnswerInstall(exportDialog);
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocPlayback::createGlobal());
    ASSERT_TRUE(qocPerfBuilder::createGlobal());
    app = qoaMain::instance();
    builder = qocPerfBuilder::instance();
    previousEdit = qocEditMgr::setInstance(&edit);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    savedPath = home + "\\saved.qom";
    g_exportPath = home + "\\exported.mid";
  }
  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qocPerfBuilder::destroyGlobal();
    qocPlayback::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoaMain::destroyGlobal();
    qoWinDialogAnswerInstall(previousDialogs);
    qoMessageBoxInstall(previousBox);
    qoFileAccess::installApi(previousApi);
    DeleteFileA(savedPath.c_str());
    DeleteFileA(g_exportPath.c_str());
    qocScoreTestEnv::TearDown();
    WatchedSetting::bury();
  }

  // The first part after the conductor plays through a watched setting
  // that the score's MIDI setting list owns.
  WatchedSetting* watchFirstPart() {
    qocPart* part = score->parts.get(1);
    WatchedSetting* setting = new WatchedSetting();
    if (!part) return setting;
    if (qocPartSound* before = part->activeSound()) setting->assign(*before);
    score->midiSettings.append(setting);
    score->midiSettings.renumber();
    part->soundRef()->setKind(1);
    part->soundRef()->setActiveSetting(setting);
    return setting;
  }

  // A play request, and the performance to its end (no device: the end
  // comes at once).
  void play() {
    ASSERT_TRUE(app->playFrom(1));
    app->waitPlaybackIdle();
    ASSERT_EQ(qocPlayback::instance()->state(), (int)stateIdle);
  }
  void exportSmf() {
    DeleteFileA(g_exportPath.c_str());
    ASSERT_TRUE(window->onCommand(MAKEWPARAM(5007, 0), 0));
    EXPECT_EQ(readBytes(g_exportPath).substr(0, 4), "MThd");
  }
  static std::string readBytes(const std::string& path) {
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes += (char)c;
    fclose(f);
    return bytes;
  }

  // The sound settings the builder's performers point at (compared only,
  // never followed).
  std::set<const void*> settingsHeld() const {
    std::set<const void*> held;
    for (int p = 0; p < builder->performers.count(); ++p) {
      qocPartPerformer* performer = builder->performers.get(p);
      held.insert(performer->mainChannel.settingId());
      for (int c = 0; c < performer->channels.count(); ++c) held.insert(performer->channels.get(c)->settingId());
    }
    held.erase(nullptr);
    return held;
  }
  bool holdsDeletedSetting() const {
    const std::set<const void*> held = settingsHeld();
    for (void* dead : deadSettings())
      if (held.count(dead)) return true;
    return false;
  }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  qoaMain* app = nullptr;
  qocPerfBuilder* builder = nullptr;
  std::string savedPath;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialogs = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// Play or export, then New or Open, then the same again: the performers of
// the first score are gone with it, so nothing reaches its deleted setting
// and the second round builds from the new parts.
TEST_F(qoaScoreSoundTest, NothingReachesTheSettingsOfTheScoreReplaced) {
  enum Action { kPlay, kExport };
  enum Replace { kNew, kOpen };
  const struct {
    const char* name;
    Action action;
    Replace replace;
  } rows[] = {
      {"play, New, play", kPlay, kNew},
      {"play, Open, play", kPlay, kOpen},
      {"export, New, export", kExport, kNew},
      {"export, Open, export", kExport, kOpen},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    lateCalls().clear();
    ASSERT_TRUE(window->openScore("", 13, false));
    if (row.replace == kOpen) {
      ASSERT_TRUE(qocFile::instance()->saveToPath(window.get(), savedPath.c_str(), score, false));
    }
    WatchedSetting* watched = watchFirstPart();
    const size_t deadBefore = deadSettings().size();

    row.action == kPlay ? play() : exportSmf();
    // The performance was built over the watched setting.
    ASSERT_EQ(settingsHeld().count(watched), 1u);

    ASSERT_TRUE(window->openScore(row.replace == kNew ? qoStr("") : qoStr(savedPath.c_str()), 13, false));
    ASSERT_EQ(deadSettings().size(), deadBefore + 1) << "the score deleted the watched setting";
    EXPECT_FALSE(holdsDeletedSetting());
    EXPECT_EQ(builder->performers.count(), 0);
    EXPECT_EQ(builder->timeline.count(), 0);
    EXPECT_EQ(qocPlayback::instance()->midiTarget.performers.count(), 0);

    row.action == kPlay ? play() : exportSmf();
    EXPECT_EQ(lateCalls(), std::vector<std::string>{});
    EXPECT_FALSE(holdsDeletedSetting());
    EXPECT_EQ(builder->performers.count(), score->parts.count());
  }
}

// Closing the main window lets the performance go with the views, before
// the rack and the score wind down.
TEST_F(qoaScoreSoundTest, ClosingTheWindowLetsThePerformanceGo) {
  watchFirstPart();
  play();
  ASSERT_GT(builder->performers.count(), 0);
  ASSERT_TRUE(window->shutdownViews());
  EXPECT_EQ(builder->performers.count(), 0);
  EXPECT_EQ(builder->timeline.count(), 0);
  EXPECT_EQ(lateCalls(), std::vector<std::string>{});
}

// The reset a reader starts with lets the performance go on its own; a
// score made and dropped by the way leaves it alone.
TEST_F(qoaScoreSoundTest, TheResetAloneLetsThePerformanceGo) {
  watchFirstPart();
  play();
  const int performers = builder->performers.count();
  ASSERT_GT(performers, 0);
  { qocScore other; }
  EXPECT_EQ(builder->performers.count(), performers);
  EXPECT_TRUE(score->reset());
  EXPECT_EQ(builder->performers.count(), 0);
  EXPECT_FALSE(holdsDeletedSetting());
  EXPECT_EQ(lateCalls(), std::vector<std::string>{});
}

// A module that counts the times it was told to silence its channels
// (kept outside it: New may take the module away afterwards).
int g_silenced = 0;
class CountingModule : public midiModule {
public:
  bool silence() override {
    ++g_silenced;
    return midiModule::silence();
  }
};

// Factory instruments live below this host's folder.
class FactoryHost : public muiMain {
public:
  qoStr factoryRootFolder() override { return qoStr("C:\\qoFactoryRoot"); }
};

// New (and Open) empty the score through its reset: what sounds stops (the
// MIDI modules silence their channels, the keyboard lets go of its keys),
// the notes the parts queued for coming blocks go, and the factory
// instruments nothing plays from any more are closed; one with unsaved
// edits, one a preview plays and a user's own instrument stay.
TEST_F(qoaScoreSoundTest, ReplacingTheScoreStopsItsSoundAndLetsGoOfWhatItHeld) {
  FactoryHost host;
  muiMain* hostBefore = muiMain::install(&host);
  suRack* rack = suRack::instance();
  suWs& ws = rack->workstation;
  muiSlotMidi* slot = rack->addModule(new muiSlotMidi(1, qoStr("Counted")));
  slot->setModule(new CountingModule());
  g_silenced = 0;
  window->keyboard.model.countPress(60);
  window->keyboard.model.countPress(67);
  const int sender = 0;
  ASSERT_TRUE(ws.noteOnAt(&sender, 1 << 28, 0, 60, 100, 0));

  const qoStr folder = host.factoryPresetFolder();
  auto factory = [&](int code, bool modified) {
    suInstFile* instrument = new suInstFile(1);
    instrument->header.path = suFactorySet::pathFor(folder, code);
    instrument->modified = modified ? 1 : 0;
    return ws.registerInstrument(instrument);
  };
  suInstFile* unusedPiano = factory(1, false);
  suInstFile* unusedKit = factory(suFactorySet::drumCode, false);
  suInstFile* edited = factory(41, true);
  suInstFile* previewed = factory(25, false);
  suInstFile* own = new suInstFile(1);
  own->header.path = qoStr("C:\\mine\\piano.vqsinst");
  ws.registerInstrument(own);
  ASSERT_NE(unusedPiano, nullptr);
  ASSERT_NE(unusedKit, nullptr);
  ws.previews[0].attachInstrument(previewed, false);
  const int openBefore = ws.openInstruments.count();

  ASSERT_TRUE(window->openScore("", 13, false));

  EXPECT_GE(g_silenced, 1);
  EXPECT_EQ(window->keyboard.model.pressedTotal(), 0);
  for (int i = 0; i < ws.messageCount(); ++i) {
    suWs::timedMessage message;
    ASSERT_TRUE(ws.messageAt(i, &message));
    EXPECT_NE(message.source, &sender) << "a note the replaced score queued is still waiting";
  }
  EXPECT_EQ(ws.openInstruments.count(), openBefore - 2);
  EXPECT_EQ(ws.openInstruments.indexOf(unusedPiano), -1);
  EXPECT_EQ(ws.openInstruments.indexOf(unusedKit), -1);
  EXPECT_GE(ws.openInstruments.indexOf(edited), 0);
  EXPECT_GE(ws.openInstruments.indexOf(previewed), 0);
  EXPECT_GE(ws.openInstruments.indexOf(own), 0);
  // A part asking for the piano again gets a copy read anew, not the one
  // closed (no file here: none).
  EXPECT_EQ(ws.factoryInstrument(1), nullptr);

  ws.previews[0].detachInstrument(false);
  edited->modified = 0;
  muiMain::install(hostBefore);
}

}  // namespace scoresound
