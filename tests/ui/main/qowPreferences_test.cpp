// The preferences dialog run as the person meets it: through the real
// main window's command 5805 over the real settings, application object
// and rack, the dialog filled and answered by a script. What OK stores,
// what the defaults button loads, and what the window hands on after OK
// (redraw record, recording limits, the MIDI MAPPER name only when it
// changed, the backup button shown or hidden at once).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "midiPortOutList.h"
#include "qoArea.h"
#include "muiSlotMidi.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qoaSettings.h"
#include "qocEditMgr.h"
#include "qocMuiMain.h"
#include "qowMain.h"
#include "qowPreferences.h"
#include "suRack.h"

namespace prefs {

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The person at the dialog: fills it, then answers.
std::function<int(qowPreferences&)> g_script;
int g_opened = 0;
int answerPreferences(qoWinDialog* dialog) {
  ++g_opened;
  qowPreferences* prefs = dynamic_cast<qowPreferences*>(dialog);
  if (!prefs || !g_script) return IDCANCEL;
  return g_script(*prefs);
}

int quietBox(HWND__*, const char*, const char*, unsigned) { return IDOK; }

// Notes the names the main window hands to the sound side.
class RecordingSound : public qocMuiMain {
public:
  bool setMapperDevice(qoStr name) override {
    mapperNames.push_back(name.text() ? name.text() : "");
    return true;
  }
  std::vector<std::string> mapperNames;
};

std::string text(const qoStr& s) { return s.text() ? s.text() : ""; }

class qowPreferencesTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    previousBox = qoMessageBoxInstall(quietBox);
    previousAnswer = qoWinDialogAnswerInstall(answerPreferences);
    g_script = nullptr;
    g_opened = 0;
    ASSERT_TRUE(qoaMain::createGlobal());
    qoMessageBox::open(qoaProductInfo::instance()->productName());
    previousEdit = qocEditMgr::setInstance(&edit);
    previousSound = qocMuiMain::setInstance(&sound);
    settings = qoaSettings::instance();
    // Not asked for the mapper device at start.
    settings->midiMapperModule = "PortX";
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    suRack::instance()->modules.append(new muiSlotMidi(1, "SC"));
    suRack::instance()->modules.append(new muiSlotMidi(3, "Builtin"));
    suRack::instance()->modules.append(new muiSlotMidi(1, "XG"));
  }

  void TearDown() override {
    if (window && window->hwnd) window->destroyWindow();
    pump();
    qowMain::setInstance(nullptr);
    window.reset();
    qocMuiMain::setInstance(previousSound);
    qocEditMgr::setInstance(previousEdit);
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoWinDialogAnswerInstall(previousAnswer);
    qoMessageBoxInstall(previousBox);
    g_script = nullptr;
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  // Command 5805 as the menu sends it.
  void openPreferences(std::function<int(qowPreferences&)> script) {
    g_script = std::move(script);
    SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(5805, 0), 0);
    pump();
    g_script = nullptr;
  }

  bool backupButtonShown() {
    for (int i = 0; i < window->master.player.elements.chips.count(); ++i)
      if (window->master.player.elements.chips.get(i)->id == qowPlayer::kBackup) return true;
    return false;
  }

  qocEditMgr edit;
  RecordingSound sound;
  std::unique_ptr<qowMain> window;
  qoaSettings* settings = nullptr;
  qocEditMgr* previousEdit = nullptr;
  qocMuiMain* previousSound = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousAnswer = nullptr;
};

TEST_F(qowPreferencesTest, NumbersAreLimitedAndTheViewerLosesItsQuotes) {
  struct Case {
    const char* fft;
    const char* record;
    const char* viewer;
    int fftStored;
    int recordStored;
    const char* viewerStored;
  };
  const Case cases[] = {
      {"7", "0", "\"C:\\Tools\\my viewer.exe\"", 8, 1, "C:\\Tools\\my viewer.exe"},
      {"13", "500", "auto", 12, 200, "auto"},
      {"", "", "", 10, 64, ""},
      {"ab", "12", "mspaint.exe", 8, 12, "mspaint.exe"},
      {"9x", "200", "\"mspaint.exe\"", 9, 200, "mspaint.exe"},
  };
  for (const Case& c : cases) {
    openPreferences([&](qowPreferences& d) {
      d.setItemText(qowPreferences::kFftId, c.fft);
      d.setItemText(qowPreferences::kRecordLimitId, c.record);
      d.setItemText(qowPreferences::kViewerId, c.viewer);
      return IDOK;
    });
    EXPECT_EQ(settings->fftBits, c.fftStored) << c.fft;
    EXPECT_EQ(settings->recordLimitMb, c.recordStored) << c.record;
    EXPECT_EQ(text(settings->bitmapViewer), c.viewerStored) << c.viewer;
  }
  EXPECT_EQ(g_opened, 5);
}

// Every control opens on its setting and OK without a change stores the
// same values back; values typed on one page survive a change of page.
TEST_F(qowPreferencesTest, ControlsLoadTheSettingsAndPagesKeepWhatWasTyped) {
  settings->wheelMode = 2;
  settings->redrawTiming.mode = 2;
  settings->redrawTiming.interval = 250;
  settings->barNumberPlacement = 1;
  settings->backupLimit = 70;
  settings->autoBackup = false;
  settings->showCursorInfo = true;
  settings->dynamicsPreset = 3;
  settings->lyricExtensionStyle = 1;
  settings->playStartWait = 0;
  settings->scoreFolder = "C:\\scores";
  settings->rightsInfo = "(c) me";
  settings->initialMidiModule = "XG";
  std::vector<std::string> seen;
  std::vector<bool> shown;
  openPreferences([&](qowPreferences& d) {
    seen = {text(d.wheelModes.text()),      text(d.refreshMethods.text()),
            d.itemText(1016).text(),        text(d.barNumbers.text()),
            text(d.backupLimits.text()),    text(d.dynamicsPresets.text()),
            text(d.lyricAlignments.text()), text(d.initialModules.text()),
            text(d.mapperReferences.text()), d.itemText(qowPreferences::kPlayWaitId).text(),
            d.itemText(qowPreferences::kScoreFolderId).text()};
    // The module list: the automatic choice, then the rack's MIDI modules.
    EXPECT_EQ(d.initialModules.items.count(), 3);
    // Page "ﾊﾟｰｿﾅﾙ" shown through the tab strip, the others hidden.
    HWND tabs = GetDlgItem(d.hwnd, qowPreferences::kTabId);
    SendMessageA(tabs, TCM_SETCURSEL, 5, 0);
    NMHDR note = {tabs, (UINT_PTR)qowPreferences::kTabId, (UINT)TCN_SELCHANGE};
    SendMessageA(d.hwnd, WM_NOTIFY, qowPreferences::kTabId, (LPARAM)&note);
    // The dialog itself is not shown yet: the items' own visible flags.
    auto visible = [&](int id) { return (GetWindowLongA(GetDlgItem(d.hwnd, id), GWL_STYLE) & WS_VISIBLE) != 0; };
    shown = {visible(qowPreferences::kRightsId), visible(qowPreferences::kFftId),
             visible(qowPreferences::kWheelModeId)};
    d.setItemText(qowPreferences::kContactId, "mail@example");
    SendMessageA(tabs, TCM_SETCURSEL, 0, 0);
    SendMessageA(d.hwnd, WM_NOTIFY, qowPreferences::kTabId, (LPARAM)&note);
    return IDOK;
  });
  const std::vector<std::string> expected = {
      qoStr("音符の長さ").text(), qoStr("ﾀｲﾏｰ(低負荷)").text(), "250", qoStr("小節右に表示").text(),
      qoStr("70 ﾌｧｲﾙ").text(),  qoStr("ﾌﾗｯﾄ").text(),        qoStr("日本語").text(), "XG",
      "PortX",                   "0",                          "C:\\scores"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(settings->wheelMode, 2);
  EXPECT_EQ(settings->redrawTiming.mode, 2);
  EXPECT_EQ(settings->redrawTiming.interval, 250);
  EXPECT_EQ(settings->barNumberPlacement, 1);
  EXPECT_EQ(settings->backupLimit, 70);
  EXPECT_FALSE(settings->autoBackup);
  EXPECT_TRUE(settings->showCursorInfo);
  EXPECT_EQ(settings->dynamicsPreset, 3);
  EXPECT_EQ(settings->lyricExtensionStyle, 1);
  EXPECT_EQ(settings->playStartWait, 0);
  EXPECT_EQ(text(settings->initialMidiModule), "XG");
  EXPECT_EQ(text(settings->rightsInfo), "(c) me");
  EXPECT_EQ(text(settings->contactInfo), "mail@example");
}

TEST_F(qowPreferencesTest, DefaultsThenCancelChangeNothingAndThenOkStoresThem) {
  auto customise = [&] {
    settings->scoreFolder = "C:\\scores";
    settings->midiFileFolder = "C:\\midi";
    settings->rightsInfo = "(c) me";
    settings->contactInfo = "mail";
    settings->initialMidiModule = "SC";
    settings->fftBits = 12;
    settings->recordLimitMb = 5;
    settings->showLogo = false;
    settings->redrawTiming.mode = 2;
    settings->redrawTiming.interval = 30;
    settings->dynamicsPreset = 2;
  };
  customise();
  auto pressDefaults = [](int answer) {
    return [answer](qowPreferences& d) {
      SendMessageA(d.hwnd, WM_COMMAND, MAKEWPARAM(qowPreferences::kDefaultsId, BN_CLICKED), 0);
      return answer;
    };
  };
  openPreferences(pressDefaults(IDCANCEL));
  EXPECT_EQ(text(settings->scoreFolder), "C:\\scores");
  EXPECT_EQ(text(settings->initialMidiModule), "SC");
  EXPECT_EQ(settings->fftBits, 12);
  EXPECT_EQ(settings->recordLimitMb, 5);
  EXPECT_FALSE(settings->showLogo);
  EXPECT_EQ(settings->redrawTiming.interval, 30);

  openPreferences(pressDefaults(IDOK));
  EXPECT_EQ(text(settings->scoreFolder), "");
  EXPECT_EQ(text(settings->midiFileFolder), "");
  EXPECT_EQ(text(settings->rightsInfo), "");
  EXPECT_EQ(text(settings->contactInfo), "");
  EXPECT_EQ(text(settings->initialMidiModule), "");  // "自動選択"
  EXPECT_EQ(settings->fftBits, 10);
  EXPECT_EQ(settings->recordLimitMb, 64);
  EXPECT_TRUE(settings->showLogo);
  EXPECT_EQ(settings->redrawTiming.mode, 1);
  EXPECT_EQ(settings->redrawTiming.interval, 100);
  EXPECT_EQ(settings->dynamicsPreset, 1);
  // The list still starts with the stored reference; the empty default
  // selects that first entry.
  EXPECT_EQ(text(settings->midiMapperModule), "PortX");
  EXPECT_TRUE(sound.mapperNames.empty());
}

TEST_F(qowPreferencesTest, TheInitialModuleStoresANameOnlyForARackModule) {
  struct Case {
    const char* stored;
    int choose;  // -1 leaves the selection as it opened
    const char* shown;
    const char* result;
  };
  const Case cases[] = {
      {"", 1, "自動選択", "SC"},
      {"SC", 0, "SC", ""},
      {"XG", -1, "XG", "XG"},
      // A name no rack module has opens on the automatic choice.
      {"Gone", -1, "自動選択", ""},
  };
  for (const Case& c : cases) {
    settings->initialMidiModule = c.stored;
    std::string shown;
    openPreferences([&](qowPreferences& d) {
      shown = text(d.initialModules.text());
      if (c.choose >= 0) d.initialModules.select(c.choose);
      return IDOK;
    });
    EXPECT_EQ(shown, qoStr(c.shown).text()) << c.stored;
    EXPECT_EQ(text(settings->initialMidiModule), c.result) << c.stored;
  }
}

// After OK the window hands the redraw record to the keyboard and the
// workstation, the recording limits to the workstation, and shows or hides
// the backup button at once; the mapper name goes to the sound side only
// when it changed.
TEST_F(qowPreferencesTest, OkHandsTheValuesOnAndTheMapperNameOnlyWhenChanged) {
  ASSERT_TRUE(backupButtonShown());
  openPreferences([](qowPreferences& d) {
    d.refreshMethods.select(1);
    d.setItemText(qowPreferences::kRefreshWaitId, "80");
    d.setItemText(qowPreferences::kRecordLimitId, "150");
    d.checkItem(qowPreferences::kWaveDisplayId, false);
    d.checkItem(qowPreferences::kBackupButtonId, false);
    return IDOK;
  });
  EXPECT_EQ(window->keyboard.redrawMode.mode, 2);
  EXPECT_EQ(window->keyboard.redrawMode.interval, 80);
  EXPECT_NE(window->keyboard.timerId, 0);
  suWs& station = suRack::instance()->workstation;
  EXPECT_EQ(station.settingKind, 2);
  EXPECT_EQ(station.settingValue, 80);
  EXPECT_EQ(station.editorSetting, 150);
  EXPECT_FALSE(station.editorFlagC);
  EXPECT_FALSE(backupButtonShown());
  // Only the redraw setting changed: no rebinding.
  EXPECT_TRUE(sound.mapperNames.empty());

  // A port listed after the stored one, chosen: handed on once.
  const bool madePorts = midiPortOutList::instance() == nullptr;
  if (madePorts) { ASSERT_TRUE(midiPortOutList::createGlobal()); }
  midiPortOutList::instance()->createDevicePort(0, "Wavetable");
  openPreferences([](qowPreferences& d) {
    EXPECT_EQ(d.mapperReferences.items.count(), 2);
    d.mapperReferences.select(1);
    d.checkItem(qowPreferences::kBackupButtonId, true);
    return IDOK;
  });
  if (madePorts) midiPortOutList::destroyGlobal();
  EXPECT_EQ(text(settings->midiMapperModule), "Wavetable");
  EXPECT_EQ(sound.mapperNames, std::vector<std::string>{"Wavetable"});
  EXPECT_TRUE(backupButtonShown());

  // Cancel hands nothing on.
  openPreferences([](qowPreferences& d) {
    d.mapperReferences.select(0);
    d.checkItem(qowPreferences::kBackupButtonId, false);
    return IDCANCEL;
  });
  EXPECT_EQ(sound.mapperNames.size(), 1u);
  EXPECT_TRUE(backupButtonShown());
}

// A window that counts its timer ticks.
class TickCounter : public qoWin {
public:
  TickCounter() { className = "qowPrefsTickCounter"; }
  bool onTimer() override {
    ++ticks;
    return true;
  }
  int ticks = 0;
};

// A refresh wait of 0 or less is stored as typed, and a window given that
// record still redraws from a running timer.
TEST_F(qowPreferencesTest, AWaitOfZeroOrLessIsKeptAndItsTimerStillRuns) {
  for (const char* typed : {"0", "-5"}) {
    openPreferences([&](qowPreferences& d) {
      d.refreshMethods.select(1);
      d.setItemText(qowPreferences::kRefreshWaitId, typed);
      return IDOK;
    });
    EXPECT_EQ(settings->redrawTiming.interval, atoi(typed)) << typed;
    EXPECT_EQ(settings->redrawTiming.timerInterval(), 1) << typed;
    TickCounter counter;
    ASSERT_TRUE(counter.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    counter.setRedrawMode(settings->redrawTiming);
    const DWORD start = GetTickCount();
    while (counter.ticks == 0 && GetTickCount() - start < 1000) {
      pump();
      Sleep(5);
    }
    EXPECT_GT(counter.ticks, 0) << typed;
    counter.destroyWindow();
  }
}

// The folder browser as the shell would run it: it calls the dialog's
// callback once it is up, on a window that notes the folder it is asked
// to select, and answers the scripted folder.
std::string g_browseTitle;
std::string g_selected;
std::string g_browseAnswer;
LRESULT CALLBACK browserProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == BFFM_SETSELECTIONA && lParam) g_selected = (const char*)lParam;
  return DefWindowProcA(window, msg, wParam, lParam);
}
PIDLIST_ABSOLUTE WINAPI scriptedBrowse(BROWSEINFOA* info) {
  g_browseTitle = info->lpszTitle ? info->lpszTitle : "";
  WNDCLASSA type = {};
  type.lpfnWndProc = browserProc;
  type.hInstance = GetModuleHandleA(nullptr);
  type.lpszClassName = "qowPrefsBrowser";
  RegisterClassA(&type);
  HWND browser = CreateWindowA("qowPrefsBrowser", "", 0, 0, 0, 10, 10, nullptr, nullptr, type.hInstance, nullptr);
  if (info->lpfn) info->lpfn(browser, BFFM_INITIALIZED, 0, info->lParam);
  DestroyWindow(browser);
  if (g_browseAnswer.empty()) return nullptr;
  return ILCreateFromPathA(g_browseAnswer.c_str());
}

// "参照" opens the browser at the field's folder when it exists; a chosen
// folder replaces the field, cancel keeps it.
TEST_F(qowPreferencesTest, BrowseStartsAtTheFieldsFolderAndReplacesItOnAChoice) {
  const std::string chosen = home + "\\config";
  struct Case {
    int button;
    int field;
    const char* title;
    std::string typed;
    std::string answer;
    std::string selected;
    std::string stored;
  };
  const Case cases[] = {
      {qowPreferences::kScoreBrowseId, qowPreferences::kScoreFolderId, "楽譜ﾌｧｲﾙﾌｫﾙﾀﾞの場所", home, chosen, home,
       chosen},
      {qowPreferences::kMidiBrowseId, qowPreferences::kMidiFolderId, "MIDIﾌｧｲﾙﾌｫﾙﾀﾞの場所", home, "", home, home},
      // A folder that does not exist is not given to the browser.
      {qowPreferences::kMidiBrowseId, qowPreferences::kMidiFolderId, "MIDIﾌｧｲﾙﾌｫﾙﾀﾞの場所", home + "\\gone",
       chosen, "", chosen},
  };
  qoFileAccessApi api = qoFileAccessSystemApi();
  api.browseForFolder = &scriptedBrowse;
  const qoFileAccessApi* before = qoFileAccess::installApi(&api);
  for (const Case& c : cases) {
    g_browseTitle.clear();
    g_selected.clear();
    g_browseAnswer = c.answer;
    openPreferences([&](qowPreferences& d) {
      d.setItemText(c.field, c.typed.c_str());
      SendMessageA(d.hwnd, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
      return IDOK;
    });
    EXPECT_EQ(g_browseTitle, qoStr(c.title).text()) << c.typed;
    EXPECT_EQ(g_selected, c.selected) << c.typed;
    const qoStr& stored = c.field == qowPreferences::kScoreFolderId ? settings->scoreFolder : settings->midiFileFolder;
    EXPECT_EQ(text(stored), c.stored) << c.typed;
  }
  qoFileAccess::installApi(before);
}

}  // namespace prefs
