// The wave list window through its real window: waves added and deleted
// by clicks, the editor told; zoom limits and the kept selection centre;
// a locked marker freezing its controls; the frequency edit box; WAVE
// files loaded into a selection (made by sox on the host), saved ranges
// (read back by sox on the host), a damaged file and a failed save; the
// preview and fork voices in the workstation's voice set, stopped before
// their samples go and when the window closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../audio/suGuiwDialogTestUtil.h"
#include "../../../base/ui/qoDialogScript.h"
#include "../controls/suControlTestUtil.h"
#include "../suListWindowOwner.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "qoWinDialog.h"
#include "suGuiwEdAudio.h"
#include "suGuiwTimeDialog.h"
#include "suGuiwMarkerDlg.h"
#include "suGuiwWaves.h"
#include "suSampleVoice.h"
#include "suTestTone.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWs.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveWinVolume.h"

namespace waveswin {

using sucontrols::pumpRounds;

// Turns a text into a std::string for the EXPECT_EQ comparisons. A qoStr may hand out a null
// pointer, and building a std::string from null is undefined, so null becomes the empty string
// here.
std::string str(qoStr text) { return text.text() ? text.text() : ""; }

// The editor as the window reports to it.
class RecordingEditor : public suGuiwEdAudio {
public:
  // Each callback appends one entry to the log and answers true, so the window goes on as if the
  // editor had accepted the news. A null wave or marker is logged as "-".
  bool markModified() override {
    log.push_back("modified");
    return true;
  }
  bool waveChanged(suWaveItem* wave) override {
    log.push_back("changed " + (wave ? str(wave->name) : std::string("-")));
    return true;
  }
  bool waveRemoved(suWaveItem* wave) override {
    log.push_back("removed " + (wave ? str(wave->name) : std::string("-")));
    return true;
  }
  bool markerRemoved(waveSample* marker) override {
    log.push_back("marker " + (marker ? str(marker->name) : std::string("-")));
    return true;
  }
  bool objectsRemoved(waveOpContext&) override {
    log.push_back("objects");
    return true;
  }
  // Looks for an exact entry, wherever it stands in the log. It proves that a call came, not how
  // often or in which order.
  bool has(const std::string& entry) const {
    for (const std::string& e : log)
      if (e == entry) return true;
    return false;
  }
  std::vector<std::string> log;
};

// The box and menu hooks are plain function pointers without a context argument, so what they
// record and answer has to live in globals. They outlast a test, which is why the Rig constructor
// resets them.
std::vector<std::string> g_boxes;
int g_boxAnswer = IDYES;
// Takes the place of the message box, which would block the test until somebody answered it. It
// keeps the text, drops the caption and the flags, and returns the prepared answer.
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text ? text : "");
  return g_boxAnswer;
}

// The command the next context menu returns. 0 is what a popup menu reports when it is dismissed
// without a choice, so it is the resting value.
int g_menuAnswer = 0;
int answerMenu(HMENU, UINT, int, int, HWND) { return g_menuAnswer; }

// A full window with its owner, workstation, editor and wave list. The member order matters:
// members are destroyed in reverse, so the window goes before the list, the editor and the
// workstation it was given pointers to.
struct Rig {
  suListWindowTest::Owner owner;
  suWs ws;
  RecordingEditor editor;
  suWaveList list;
  suGuiwWaves window;
  qoMessageBoxFn boxBefore;
  qoPopupMenuFn menuBefore;

  // The previous hooks are kept so that the destructor can put them back. Several tests build one
  // Rig per case in a loop, and the resets stop the boxes and answers of one case from reaching
  // the next.
  Rig() {
    window.setEditor(&editor);
    window.setWorkstation(&ws);
    boxBefore = qoMessageBoxInstall(&recordBox);
    menuBefore = qoPopupMenuInstall(&answerMenu);
    g_boxes.clear();
    g_boxAnswer = IDYES;
    g_menuAnswer = 0;
  }
  // The window is closed while the hooks are still in place, so a box raised on closing would be
  // recorded and not shown. The hooks are then put back in the reverse order of their
  // installation.
  ~Rig() {
    if (window.hwnd) window.destroyWindow();
    qoPopupMenuInstall(menuBefore);
    qoMessageBoxInstall(boxBefore);
  }
  // Appends a wave of silent frames. The tests read the default format code 2 as one int16_t per
  // frame, code 7 as two int16_t per frame and code 8 as six bytes per frame, so a test that
  // touches samples has to step accordingly.
  suWaveItem* addWave(const char* name, int32_t frames, double rate = 44100.0, int code = 2) {
    suWaveItem* wave = new suWaveItem();
    wave->name = name;
    waveOpContext ctx;
    wave->data.setFormatAndResize(ctx, frames, rate, code);
    wave->data.clear();
    list.append(wave);
    return wave;
  }
  // Binds the list before the window opens, as a null list must also be possible. The log is
  // cleared last, after the posted messages have run, so what a test finds in it comes from its
  // own actions and not from opening.
  bool open(suWaveList* bound) {
    window.storedPosition.set(0, 0);
    window.attachWaveList(bound);
    if (!window.open(owner)) return false;
    pumpRounds();
    editor.log.clear();
    return true;
  }
  // Real pointer messages at a client point, the display's pointer there.
  void send(UINT msg, int x, int y, WPARAM keys) {
    // SetCursorPos wants screen coordinates while the message carries client coordinates, hence
    // the conversion of a copy. Moving the real pointer keeps code that asks for its position in
    // agreement with the message. SendMessageA returns after the handler has run, and pumpRounds
    // then delivers what the handler posted.
    POINT p = {x, y};
    ClientToScreen(window.hwnd, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(window.hwnd, msg, keys, MAKELPARAM(x, y));
    pumpRounds();
  }
  // Aims at the middle of the rectangle. For a 1 by 1 rectangle the halves round down to 0, so it
  // serves as a way to press one exact point.
  void press(const qoRect& r) { send(WM_LBUTTONDOWN, r.x + r.width / 2, r.y + r.height / 2, MK_LBUTTON); }
  void release(const qoRect& r) { send(WM_LBUTTONUP, r.x + r.width / 2, r.y + r.height / 2, 0); }
  void click(const qoRect& r) {
    press(r);
    release(r);
  }
  // A failed ASSERT leaves this helper, not the test that called it; the failure is recorded and
  // the test runs on without the click.
  void clickStrip(int id) {
    qoCtrl* button = window.buttons.elementById(id);
    ASSERT_NE(button, nullptr);
    click(button->rect);
  }
  // A right press in the view's wave area; the menu answers with command.
  void menu(int command, int x = -1) {
    // The answer must be set before the press, because the menu hook is asked while the messages
    // are handled. It returns to 0 afterwards so that a later right press chooses nothing by
    // accident. A negative x stands for the middle of the view.
    g_menuAnswer = command;
    const qoRect& r = window.view.rect;
    const int px = x >= 0 ? x : r.x + r.width / 2;
    send(WM_RBUTTONDOWN, px, r.y + 60, MK_RBUTTON);
    send(WM_RBUTTONUP, px, r.y + 60, 0);
    g_menuAnswer = 0;
  }
  // Renders one block of 512 frames and returns how many voices are left. Stopped voices are
  // dropped from the set during a render, so the count falls here and not at the stop itself. The
  // pump afterwards handles messages the voices posted while rendering.
  int renderVoices() {
    std::vector<double> left(512, 0.0), right(512, 0.0);
    ws.voices.render(left.data(), right.data(), 512, 1.0);
    pumpRounds();
    return ws.voices.count();
  }
};

// ---- waves ---------------------------------------------------------------------

TEST(suGuiwWavesWindow, WithoutAListNothingCanBeAddedOrPlayed) {
  Rig rig;
  ASSERT_TRUE(rig.open(nullptr));
  // The refusal is checked on the method as well as on the button, since addWave can be called
  // without a click.
  EXPECT_FALSE(rig.window.addWave(0));
  qoCtrl* add = rig.window.buttons.elementById(suGuiwWaves::kAdd);
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->disabled);
  // The controls have different types; the casts give the braced list one common element type to
  // loop over.
  for (qoCtrl* c : {static_cast<qoCtrl*>(&rig.window.zoomInButton), static_cast<qoCtrl*>(&rig.window.playButton),
                    static_cast<qoCtrl*>(&rig.window.markerField), static_cast<qoCtrl*>(&rig.window.tuningSlider),
                    static_cast<qoCtrl*>(&rig.window.frequencyField)})
    EXPECT_TRUE(c->disabled);
  // The click goes through the window's own message handling, so this shows that a disabled button
  // starts nothing, not merely that it looks disabled.
  rig.click(rig.window.playButton.rect);
  EXPECT_EQ(0, rig.ws.voices.count());
}

TEST(suGuiwWavesWindow, TheFirstWaveIsOneSecondOfSilenceNamedWave01) {
  Rig rig;
  ASSERT_TRUE(rig.open(&rig.list));
  rig.clickStrip(suGuiwWaves::kAdd);
  ASSERT_EQ(1, rig.list.count());
  suWaveItem* wave = rig.list.at(0);
  EXPECT_EQ("Wave01", str(wave->name));
  // 44100 frames at 44100 frames per second make the one second.
  EXPECT_EQ(44100, wave->data.frameCount);
  EXPECT_EQ(44100.0, wave->data.sampleRate);
  const int16_t* s = reinterpret_cast<const int16_t*>(wave->data.data);
  ASSERT_NE(s, nullptr);
  // Adds 1 for each sample that is not zero, so one failed check reports how many were wrong
  // instead of 44100 separate failures.
  int loud = 0;
  for (int i = 0; i < wave->data.frameCount; ++i) loud += s[i] != 0;
  EXPECT_EQ(0, loud);
  EXPECT_EQ(wave, rig.window.currentWave());
  EXPECT_EQ(0, rig.window.table.selection());
  EXPECT_TRUE(rig.editor.has("modified"));
  EXPECT_EQ("波形全体", str(rig.window.markerField.text()));
  // A second one goes after the selected wave and takes the next number.
  rig.clickStrip(suGuiwWaves::kAdd);
  ASSERT_EQ(2, rig.list.count());
  EXPECT_EQ("Wave02", str(rig.list.at(1)->name));
  EXPECT_EQ(rig.list.at(1), rig.window.currentWave());
}

// The selection moves to the deleted index minus one. Deleting row 2 of A, B, C selects row 1,
// "B"; deleting row 0 gives -1, which means no row, although "B" is still in the list.
TEST(suGuiwWavesWindow, DeletingSelectsTheWaveBeforeAndNoneAfterTheFirst) {
  Rig rig;
  rig.addWave("A", 100);
  rig.addWave("B", 100);
  rig.addWave("C", 100);
  ASSERT_TRUE(rig.open(&rig.list));
  rig.window.selectWaveAt(2);
  rig.clickStrip(suGuiwWaves::kDelete);
  ASSERT_EQ(2, rig.list.count());
  EXPECT_EQ("B", str(rig.window.currentWave()->name));
  // A deletion is told twice, as a change of the wave and as its removal. Both entries carry the
  // name, so the wave must still be readable when the editor is called.
  EXPECT_TRUE(rig.editor.has("changed C"));
  EXPECT_TRUE(rig.editor.has("removed C"));
  rig.window.selectWaveAt(0);
  rig.clickStrip(suGuiwWaves::kDelete);
  ASSERT_EQ(1, rig.list.count());
  EXPECT_EQ(nullptr, rig.window.currentWave());
  EXPECT_EQ(-1, rig.window.table.selection());
  // With no current wave there is nothing to delete, so the button goes off even though the list
  // is not empty.
  EXPECT_TRUE(rig.window.buttons.elementById(suGuiwWaves::kDelete)->disabled);
}

TEST(suGuiwWavesWindow, DuplicatesRenamesAndReordersWaves) {
  Rig rig;
  rig.addWave("A", 100);
  rig.addWave("B", 200);
  ASSERT_TRUE(rig.open(&rig.list));
  rig.window.selectWaveAt(0);
  // The copy goes in right after its source: A, B becomes A, A, B. The names are equal, so the
  // pointers are compared to show that it is a wave of its own.
  rig.clickStrip(suGuiwWaves::kCopy);
  ASSERT_EQ(3, rig.list.count());
  EXPECT_EQ("A", str(rig.list.at(1)->name));
  EXPECT_NE(rig.list.at(0), rig.list.at(1));
  EXPECT_EQ(rig.list.at(1), rig.window.currentWave());
  // A press on the name of the selected row opens the edit box; its
  // commit renames the wave, the empty name included.
  int x = 0, y = 0, w = 0, h = 0;
  // Row 1 is the copy, already selected by the copying. That matters, because a press on the name
  // of a row not yet selected makes it current and is no request to edit it.
  ASSERT_TRUE(rig.window.table.cellRectById(x, y, w, h, 1, suGuiwWaveTable::kColumnName));
  rig.click(qoRect(x, y, w, h));
  ASSERT_NE(rig.window.editor.hwnd, nullptr);
  SetWindowTextA(rig.window.editor.hwnd, "");
  // Commits the text directly, without a key press or a loss of focus. The pump lets whatever the
  // commit posted arrive before the name is checked.
  rig.window.endTextEdit();
  pumpRounds();
  EXPECT_EQ("", str(rig.list.at(1)->name));
  EXPECT_TRUE(rig.editor.has("modified"));
  // Moving the last row to the top keeps it selected and current.
  suWaveItem* moved = rig.list.at(2);
  rig.window.table.select(2);
  // The target comes first and the source second: row 2 moves to row 0. The wave that was last is
  // then first, and the selection follows it from 2 to 0.
  EXPECT_TRUE(rig.window.table.moveRow(0, 2));
  EXPECT_EQ(moved, rig.list.at(0));
  EXPECT_EQ(0, rig.window.table.selection());
}

// ---- zoom ----------------------------------------------------------------------

TEST(suGuiwWavesWindow, ZoomStaysWithinItsLevelsAndWholeFitsTheLength) {
  // Levels run from 1 to 10 and a step beyond either end changes nothing. "全体" takes the narrowest
  // span that holds the wave: 13230 frames are 0.3 s, too long for level 3 with 0.2 s, so level 4
  // with 0.5 s. 31 s fit no level and get the widest, 10.
  struct Case {
    const char* name;
    int32_t frames;
    int zoom;
    int button;  // 0 for "全体"
    int expected;
  } cases[] = {
      {"in at 1", 44100, 1, suGuiwWaves::kZoomIn, 1},
      {"out at 10", 44100, 10, suGuiwWaves::kZoomOut, 10},
      {"in at 5", 44100, 5, suGuiwWaves::kZoomIn, 4},
      {"whole, 31 s", 31 * 44100, 1, suGuiwWaves::kZoomAll, 10},
      {"whole, 0.3 s", 13230, 9, suGuiwWaves::kZoomAll, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    suWaveItem* wave = rig.addWave("W", c.frames);
    ASSERT_TRUE(rig.open(&rig.list));
    wave->data.setZoom(c.zoom);
    // The zoom was set on the data behind the window's back, so the wave is bound again to bring
    // the view to the same level before the click.
    rig.window.bindToView(wave);
    qoCtrl* button = c.button == suGuiwWaves::kZoomIn    ? static_cast<qoCtrl*>(&rig.window.zoomInButton)
                     : c.button == suGuiwWaves::kZoomOut ? static_cast<qoCtrl*>(&rig.window.zoomOutButton)
                                                         : static_cast<qoCtrl*>(&rig.window.zoomAllButton);
    rig.click(button->rect);
    EXPECT_EQ(c.expected, wave->data.zoom);
    // Visible seconds by zoom level. Entry 0 only fills the place, so that level 1 sits at index
    // 1.
    const double spans[] = {0, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 30};
    EXPECT_EQ((int32_t)(spans[c.expected] * 44100.0), wave->data.viewWidth);
  }
}

TEST(suGuiwWavesWindow, ZoomKeepsTheSelectionCentreInItsPlace) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 5 * 44100);
  ASSERT_TRUE(rig.open(&rig.list));
  wave->data.setZoom(5);  // 1 s visible
  wave->data.viewStart = 44100;
  rig.window.bindToView(wave);
  // The range covers 64100 to 66099, so its centre is 64100 + 1000 = 65100. That is 21000 frames
  // into a view of 44100, a fraction of about 0.476.
  wave->data.selection.select(44100 + 20000, 2000);  // centre 65100
  const double before = (65100.0 - wave->data.viewStart) / wave->data.viewWidth;
  rig.click(rig.window.zoomInButton.rect);
  ASSERT_EQ(4, wave->data.zoom);
  const double after = (65100.0 - wave->data.viewStart) / wave->data.viewWidth;
  // At level 4 the view is 22050 frames wide, so the same fraction is 10500 frames and the view
  // has to start at 54600. The start is a whole frame, hence a tolerance of one frame of the new
  // width.
  EXPECT_NEAR(before, after, 1.0 / 22050);
  // The scroll bar must move along, or the next scroll would begin from the old place.
  EXPECT_EQ(wave->data.viewStart, rig.window.view.scrollPosition());
  // Without a selection the left edge stays.
  wave->data.selection.select(0, 0);
  // Zooming out here shows 54600 to 98699 of 220500 frames. The view still lies inside the wave,
  // so its left edge has no need to move for the wave's end.
  const int32_t left = wave->data.viewStart;
  rig.click(rig.window.zoomOutButton.rect);
  EXPECT_EQ(5, wave->data.zoom);
  EXPECT_EQ(left, wave->data.viewStart);
}

// A wave without frames (or a view without width) has no place to keep
// and no frame for a cursor: nothing divides by its count.
TEST(suGuiwWavesWindow, AnEmptyWaveKeepsPositionZeroAndTakesNoCursor) {
  Rig rig;
  // Made by hand and not with addWave, because addWave gives the wave a format and frames. This
  // one has zero of them.
  suWaveItem* wave = new suWaveItem();
  wave->name = "Empty";
  rig.list.append(wave);
  ASSERT_TRUE(rig.open(&rig.list));
  EXPECT_TRUE(rig.window.zoomStep(-1));
  EXPECT_EQ(0, wave->data.viewStart);
  EXPECT_TRUE(rig.window.keepCentre(wave, 100, 0));
  EXPECT_EQ(0, wave->data.viewStart);
  // The zone normally comes from the pointer's position. It is set directly, since cursorFromView
  // is called here without a pointer message.
  rig.window.view.zoneCode = 1;
  EXPECT_FALSE(rig.window.cursorFromView(0.5));
  EXPECT_FALSE(wave->data.selection.cursorShown);
  // With frames, the plain pointer places the cursor and clears the range.
  suWaveItem* full = rig.addWave("Full", 44100);
  rig.window.selectWave(full);
  full->data.setZoom(5);  // 1 s: every frame in view
  rig.window.bindToView(full);
  // A range is selected first so that its disappearance can be seen when the cursor is placed.
  full->data.selection.select(10, 10);
  rig.window.view.zoneCode = 1;
  EXPECT_TRUE(rig.window.cursorFromView(0.5));
  EXPECT_TRUE(full->data.selection.cursorShown);
  // Half of a view that starts at 0 and shows 44100 frames is frame 22050.
  EXPECT_EQ(22050, full->data.selection.cursorPosition);
  EXPECT_FALSE(full->data.selection.hasSelection);
}

// ---- markers and keys ----------------------------------------------------------

TEST(suGuiwWavesWindow, ALockedMarkerFreezesItsControlsButNotItsLock) {
  // The first three flags describe the marker, the last four the expected controls. A loop needs a
  // range, and the interpolated loop needs loop play to be on, so each switch depends on the one
  // before it. The lock turns all of them off.
  struct Case {
    const char* name;
    bool range, looped, locked;
    bool renameOff, loopOff, crossfadeOff, keyOff;
  } cases[] = {
      {"range, loop on", true, true, false, false, false, false, true},
      {"range, loop off", true, false, false, false, false, true, true},
      {"position", false, false, false, false, true, true, true},
      {"locked range", true, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    suWaveItem* wave = rig.addWave("W", 44100);
    waveSample* m = c.range ? wave->data.marks.createRange(100, 1000) : wave->data.marks.createAt(100);
    m->name = "M01";
    m->looped = c.looped;
    m->locked = c.locked;
    // With followPitch off the tuning slider is disabled in each row, whatever the lock says; this
    // is why keyOff is true throughout the table.
    m->keyInfo.followPitch = 0;
    ASSERT_TRUE(rig.open(&rig.list));
    rig.window.gotoMarker(0, true);
    EXPECT_EQ("M01", str(rig.window.markerField.text()));
    EXPECT_EQ(c.renameOff, rig.window.markerRenameButton.disabled);
    EXPECT_EQ(c.renameOff, rig.window.frequencyOnBox.disabled);
    EXPECT_EQ(c.loopOff, rig.window.loopPlayBox.disabled);
    EXPECT_EQ(c.crossfadeOff, rig.window.crossfadeBox.disabled);
    EXPECT_EQ(c.keyOff, rig.window.tuningSlider.disabled);
    // The toggle has to stay usable on a locked marker, otherwise there would be no way back to an
    // unlocked one from this window.
    EXPECT_FALSE(rig.window.lockToggle.disabled);
    EXPECT_EQ(c.locked ? 1 : 0, rig.window.lockToggle.value());
  }
  // The toggle unlocks it through a click.
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  waveSample* m = wave->data.marks.createRange(100, 1000);
  m->locked = 1;
  ASSERT_TRUE(rig.open(&rig.list));
  rig.window.gotoMarker(0, true);
  rig.click(rig.window.lockToggle.rect);
  EXPECT_EQ(0, m->locked);
  EXPECT_FALSE(rig.window.markerRenameButton.disabled);
  EXPECT_TRUE(rig.editor.has("modified"));
}

TEST(suGuiwWavesWindow, TheFrequencyTextIsClampedAndEmptyIsTheStandardPitch) {
  // Entered values are held between 0.5 and 20000 Hz: 30000 becomes 20000 and 0.1 becomes 0.5. The
  // empty text means 440 Hz and is not taken as zero.
  struct Case {
    const char* text;
    double hz;
    const char* shown;
  } cases[] = {{"30000", 20000.0, "20000.00"}, {"0.1", 0.5, "0.50"}, {"", 440.0, "440.00"}, {"261.63", 261.63, "261.63"}};
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  // The frequency field is enabled only while the key follows the pitch; without this the click
  // below would open no edit box.
  wave->keyInfo.followPitch = 1;
  ASSERT_TRUE(rig.open(&rig.list));
  ASSERT_FALSE(rig.window.frequencyField.disabled);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set to a value other than zero before each case, so the zero found afterwards must come from
    // the commit. With no fine tuning left, the tuned field has to show the same number as the
    // frequency field.
    wave->keyInfo.fineTune = 0.5;
    rig.click(rig.window.frequencyField.rect);
    ASSERT_NE(rig.window.editor.hwnd, nullptr);
    SetWindowTextA(rig.window.editor.hwnd, c.text);
    rig.window.endTextEdit();
    pumpRounds();
    EXPECT_DOUBLE_EQ(c.hz, wave->keyInfo.rootFrequency);
    EXPECT_EQ(0.0, wave->keyInfo.fineTune);
    EXPECT_EQ(c.shown, str(rig.window.frequencyField.text()));
    EXPECT_EQ(c.shown, str(rig.window.tunedField.text()));
    // Only the first six characters are compared, the note number and name, so text that follows
    // them does not matter to this test.
    if (c.hz == 440.0) { EXPECT_EQ("069:A4", str(rig.window.noteField.text()).substr(0, 6)); }
  }
}

TEST(suGuiwWavesWindow, WithoutACurrentMarkerTheKeyIsTheWavesAndWholeLeavesNoMarker) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  wave->keyInfo.followPitch = 1;
  waveSample* m = wave->data.marks.createRange(100, 1000);
  m->name = "Kick";
  ASSERT_TRUE(rig.open(&rig.list));
  // The window edits the key of the current marker, or that of the wave when there is none. The
  // addresses are compared because edits must land in that very object and not in a copy.
  EXPECT_EQ(&wave->keyInfo, rig.window.currentKeyInfo());
  // The choices are filled by hand in place of opening the popup list. Entry 0 stands for the
  // whole wave, so entry 1 is the first marker.
  rig.window.markerList.choices.clear();
  rig.window.markerList.choices.add("波形全体", qoStr(0), 0);
  rig.window.markerList.choices.add("Kick", qoStr(1), 0);
  EXPECT_TRUE(rig.window.markerPicked(1));
  EXPECT_EQ(m, wave->data.currentMark);
  EXPECT_EQ(&m->keyInfo, rig.window.currentKeyInfo());
  EXPECT_TRUE(rig.window.markerPicked(0));
  EXPECT_EQ(nullptr, wave->data.currentMark);
  EXPECT_EQ("波形全体", str(rig.window.markerField.text()));
  // Deleting asks first; No keeps it.
  wave->data.setCurrentMark(m, true);
  rig.window.view.takeCurrentItems(&wave->data);
  g_boxAnswer = IDNO;
  // After No the method reports false and the marker stays. The second call asks again and gets
  // Yes, which deletes the marker and tells the editor.
  EXPECT_FALSE(rig.window.deleteMarker());
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("Kick を削除しますか？", g_boxes[0]);
  EXPECT_EQ(1, wave->data.marks.count());
  g_boxAnswer = IDYES;
  EXPECT_TRUE(rig.window.deleteMarker());
  EXPECT_EQ(0, wave->data.marks.count());
  EXPECT_TRUE(rig.editor.has("marker Kick"));
}

// ---- edits ---------------------------------------------------------------------

TEST(suGuiwWavesWindow, CutCopiesFirstAndDeletesOnlyWhatWasCopied) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  int16_t* s = reinterpret_cast<int16_t*>(wave->data.data);
  // The value is the frame number modulo 1000, so a frame can be recognised wherever it ends up:
  // frame 1000 holds 0 and frame 1499 holds 499.
  for (int i = 0; i < 44100; ++i) s[i] = (int16_t)(i % 1000);
  ASSERT_TRUE(rig.open(&rig.list));
  wave->data.selection.select(1000, 500);
  rig.menu(2034);
  EXPECT_EQ(44100 - 500, wave->data.frameCount);
  ASSERT_EQ(500, rig.ws.clipboard.wave.frameCount);
  const int16_t* kept = reinterpret_cast<const int16_t*>(rig.ws.clipboard.wave.data);
  // Were the frames deleted before the copy, the clipboard would start with the old frame 1500 and
  // kept[0] would be 500.
  EXPECT_EQ(0, kept[0]);  // frame 1000
  EXPECT_EQ(499, kept[499]);
  EXPECT_TRUE(rig.editor.has("changed W"));
  // Pasting at the cursor puts the frames back.
  wave->data.selection.setCursor(1000);
  rig.menu(2036);
  EXPECT_EQ(44100, wave->data.frameCount);
  // The pointer is fetched again, because changing the length may have given the wave another
  // buffer and the one from before the cut may be gone.
  s = reinterpret_cast<int16_t*>(wave->data.data);
  EXPECT_EQ(0, s[1000]);
  EXPECT_EQ(499, s[1499]);
}

// ---- WAVE files ----------------------------------------------------------------

std::string hostFolder(const char* variable) {
  char value[MAX_PATH] = {0};
  const DWORD n = GetEnvironmentVariableA(variable, value, sizeof value);
  return n > 0 && n < sizeof value ? std::string(value) : std::string();
}

// Binary mode keeps line ends and control bytes unchanged. A file that cannot be opened gives an
// empty string, so callers check the size or the content.
std::string readAll(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers the open and save dialogs with one path for as long as it lives; the other file
// functions stay the system's. The installed pointer leads to this object's own api member, so the
// object must outlive each use of the dialogs and the destructor has to take it out again.
struct FileDialogs {
  const qoFileAccessApi* before = nullptr;
  qoFileAccessApi api;
  explicit FileDialogs(const std::string& answer) {
    qoDialogScript& files = qoDialogScript::shared();
    // The script is shared by the whole program. Assigning a fresh one clears the opened and saved
    // counts of earlier tests.
    files = qoDialogScript();
    files.answer = answer;
    api = qoFileAccessSystemApi();
    api.getOpenFileName = qoDialogScript::open;
    api.getSaveFileName = qoDialogScript::save;
    before = qoFileAccess::installApi(&api);
  }
  ~FileDialogs() { qoFileAccess::installApi(before); }
};

TEST(suGuiwWavesWindow, ASoxFileOf24BitStereoLoadsIntoASelection) {
  const std::string folder = hostFolder("QO_WAVES_IN");
  if (folder.empty()) GTEST_SKIP() << "QO_WAVES_IN names no folder of sox's files (ctest sets it)";
  const std::string file = folder + "\\sox-s24-stereo-ext.wav";
  const std::string raw = readAll(folder + "\\sox-s24-stereo-ext.raw");
  ASSERT_EQ(0u, raw.size() % 6);
  // Two channels of 24 bits take 6 bytes per frame. The raw file holds bare samples without a
  // header, so its size gives the number of frames directly.
  const int32_t frames = (int32_t)(raw.size() / 6);
  ASSERT_GT(frames, 0);
  Rig rig;
  // The wave's rate and format are chosen to match the file, so the loaded bytes can be compared
  // with sox's raw output as they are.
  suWaveItem* wave = rig.addWave("W", 96000, 96000.0, 8);
  ASSERT_TRUE(rig.open(&rig.list));
  FileDialogs dialogs(file);
  wave->data.selection.select(1000, 500);
  rig.menu(2038);
  EXPECT_EQ(1, qoDialogScript::shared().opened);
  EXPECT_TRUE(g_boxes.empty());
  // The file replaces the selection: 500 frames go and the file's frames come in at 1000. The
  // comparison that follows therefore starts at byte 1000 * 6.
  ASSERT_EQ(96000 - 500 + frames, wave->data.frameCount);
  EXPECT_EQ(0, std::memcmp(wave->data.data + 1000 * 6, raw.data(), raw.size()));
  EXPECT_TRUE(wave->data.selection.hasSelection);
  EXPECT_TRUE(rig.editor.has("changed W"));
  EXPECT_TRUE(rig.editor.has("objects"));
}

TEST(suGuiwWavesWindow, ADamagedFileIsReportedAndLeavesTheWave) {
  char temp[MAX_PATH] = {0};
  GetTempPathA(sizeof temp, temp);
  const std::string file = std::string(temp) + "qomva-waves-damaged.wav";
  {
    std::ofstream out(file.c_str(), std::ios::binary);
    const char bytes[] = "RIFF\x40\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0";  // cut inside the format
    // The size is taken from the array, as strlen would stop at the first zero inside the data.
    // One is subtracted for the terminator the literal adds.
    out.write(bytes, sizeof bytes - 1);
  }
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  int16_t* s = reinterpret_cast<int16_t*>(wave->data.data);
  // The ramp wraps around above 32767; the check below casts in the same way. Because neighbouring
  // frames differ, frames shifted by a partial load would show up.
  for (int i = 0; i < 44100; ++i) s[i] = (int16_t)i;
  ASSERT_TRUE(rig.open(&rig.list));
  FileDialogs dialogs(file);
  wave->data.selection.select(1000, 500);
  rig.menu(2038);
  // Deleted before the first ASSERT, so that a failure does not leave the file behind.
  DeleteFileA(file.c_str());
  ASSERT_EQ(1u, g_boxes.size());
  // Only the beginning of the message is fixed here; position 0 means that the box text starts
  // with this sentence.
  EXPECT_EQ(0u, g_boxes[0].find("ファイルの読み込みに失敗しました。"));
  EXPECT_EQ(44100, wave->data.frameCount);
  s = reinterpret_cast<int16_t*>(wave->data.data);
  for (int i = 0; i < 44100; i += 997) ASSERT_EQ((int16_t)i, s[i]);
  EXPECT_FALSE(rig.editor.has("changed W"));
}

TEST(suGuiwWavesWindow, ASavedRangeHoldsTheRangesFormatAndFrames) {
  const std::string folder = hostFolder("QO_WAVES_OUT");
  if (folder.empty()) GTEST_SKIP() << "QO_WAVES_OUT names no folder for sox (ctest sets it)";
  const std::string file = folder + "\\waves-range-s16-stereo.wav";
  // A file left by an earlier run must not pass for the result of this one.
  DeleteFileA(file.c_str());
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100, 48000.0, 7);
  int16_t* s = reinterpret_cast<int16_t*>(wave->data.data);
  // Gives values from -15000 to 14999 that differ between the two channels, so swapped channels or
  // a wrong offset would be noticed. The loop runs over samples, two for each of the 44100 frames.
  for (int i = 0; i < 44100 * 2; ++i) s[i] = (int16_t)((i * 37) % 30000 - 15000);
  ASSERT_TRUE(rig.open(&rig.list));
  FileDialogs dialogs(file);
  wave->data.selection.select(2000, 1234);
  rig.menu(2039);
  EXPECT_EQ(1, qoDialogScript::shared().saved);
  const std::string written = readAll(file);
  // 44 bytes is the size of a plain PCM WAVE header, so anything longer carries sample data as
  // well.
  ASSERT_GT(written.size(), 44u);
  // What sox must report and decode (tools/wave-check.py check).
  std::ofstream expect((folder + "\\waves-range-s16-stereo.expect").c_str(), std::ios::binary);
  expect << "channels 2\nrate 48000\nbits 16\nframes 1234\nfloat 0\n";
  std::ofstream raw((folder + "\\waves-range-s16-stereo.raw").c_str(), std::ios::binary);
  // Skips 2000 frames of two samples each and writes 1234 frames of 4 bytes. Saving does not edit
  // the wave, so the pointer from the start is still used.
  raw.write(reinterpret_cast<const char*>(s + 2000 * 2), 1234 * 4);
}

// Every write succeeds but the last step, which puts the new file in place.
BOOL WINAPI refuseMove(LPCSTR, LPCSTR, DWORD) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

TEST(suGuiwWavesWindow, AFailedSaveKeepsTheOldFile) {
  char temp[MAX_PATH] = {0};
  GetTempPathA(sizeof temp, temp);
  const std::string file = std::string(temp) + "qomva-waves-kept.wav";
  {
    std::ofstream out(file.c_str(), std::ios::binary);
    out << "the old file";
  }
  Rig rig;
  rig.addWave("W", 44100);
  ASSERT_TRUE(rig.open(&rig.list));
  FileDialogs dialogs(file);
  // Starts from the system's functions and swaps one, so the new data is really written before the
  // final move is refused.
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.moveFileEx = refuseMove;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  rig.menu(2039);
  // Taken out right after the command, as the installed pointer leads to a local variable.
  fileSafeWriteInstallApi(before);
  // Shows that the save got as far as the dialog. Without this the old file would also survive a
  // command that did nothing.
  EXPECT_EQ(1, qoDialogScript::shared().saved);
  EXPECT_EQ("the old file", readAll(file));
  DeleteFileA(file.c_str());
}

// ---- voices --------------------------------------------------------------------

TEST(suGuiwWavesWindow, PlayAddsOneVoiceThatItsReleaseStops) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  ASSERT_TRUE(rig.open(&rig.list));
  rig.press(rig.window.playButton.rect);
  // The voice starts with the press, not with the completed click, and it lasts until the release.
  EXPECT_EQ(1, rig.ws.voices.count());
  ASSERT_NE(nullptr, rig.window.previewVoice());
  EXPECT_TRUE(rig.window.previewVoice()->playing);
  EXPECT_EQ(nullptr, rig.window.forkVoice());
  rig.release(rig.window.playButton.rect);
  // The window lets go of the voice at once, while the set still holds it until the next render
  // brings the count to 0.
  EXPECT_EQ(nullptr, rig.window.previewVoice());
  EXPECT_EQ(0, rig.renderVoices());
  // A range that ends by itself posts 1738 and stays in the set, silent,
  // until the release.
  wave->data.selection.select(0, 100);
  rig.press(rig.window.playButton.rect);
  suSampleVoice* voice = rig.window.previewVoice();
  ASSERT_NE(nullptr, voice);
  // 100 frames end within the first block of 512, so one render is enough to reach the end of the
  // range.
  EXPECT_EQ(1, rig.renderVoices());
  EXPECT_FALSE(voice->playing);
  EXPECT_EQ(voice, rig.window.previewVoice());
  rig.release(rig.window.playButton.rect);
  EXPECT_EQ(0, rig.renderVoices());
}

TEST(suGuiwWavesWindow, ForkHoldTiesTheForkToPlayAndToTheSlider) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  wave->keyInfo.followPitch = 1;
  wave->keyInfo.setRootFrequency(440.0);
  ASSERT_TRUE(rig.open(&rig.list));
  // Without hold the slider sounds nothing.
  const qoRect& slider = rig.window.tuningSlider.rect;
  // Pressed at its middle, the slider would sound the voices if hold were on; this is the control
  // for the steps below.
  rig.press(slider);
  EXPECT_EQ(0, rig.ws.voices.count());
  rig.release(slider);
  rig.click(rig.window.forkHoldBox.rect);
  ASSERT_TRUE(rig.window.forkHold);
  EXPECT_EQ(1, rig.window.forkHoldBox.value());
  // Play sounds the wave and the fork.
  rig.press(rig.window.playButton.rect);
  EXPECT_EQ(2, rig.ws.voices.count());
  ASSERT_NE(nullptr, rig.window.forkVoice());
  // The fork does not sound the bare root frequency but the one the key yields with its fine
  // tuning, the same value that the slider changes later.
  EXPECT_DOUBLE_EQ(wave->keyInfo.frequencyFor(440.0), rig.window.forkVoice()->frequency);
  rig.release(rig.window.playButton.rect);
  EXPECT_EQ(0, rig.renderVoices());
  // The slider sounds both and retunes the fork as it moves.
  const int y = slider.y + slider.height / 2;
  rig.send(WM_LBUTTONDOWN, slider.x + slider.width / 2, y, MK_LBUTTON);
  EXPECT_EQ(2, rig.ws.voices.count());
  ASSERT_NE(nullptr, rig.window.forkVoice());
  // Two pixels short of the right end, with the button still down. The fine tuning rises above 0.5
  // and the sounding fork must follow without being started again.
  rig.send(WM_MOUSEMOVE, slider.x + slider.width - 2, y, MK_LBUTTON);
  EXPECT_GT(wave->keyInfo.fineTune, 0.5);
  EXPECT_NEAR(wave->keyInfo.frequencyFor(440.0), rig.window.forkVoice()->frequency, 1e-9);
  EXPECT_GT(rig.window.forkVoice()->frequency, 440.0);
  rig.send(WM_LBUTTONUP, slider.x + slider.width - 2, y, 0);
  EXPECT_EQ(nullptr, rig.window.forkVoice());
  EXPECT_EQ(0, rig.renderVoices());
  EXPECT_TRUE(rig.editor.has("changed W"));
}

// The render thread reads a preview's samples until the voice stops: a
// deleted wave or replaced samples must not be read after they are gone.
TEST(suGuiwWavesWindow, APlayingPreviewStopsBeforeItsSamplesGo) {
  // The lengths follow from a selection of 1000 frames: deleting or cutting leaves 43100, trimming
  // keeps the 1000 themselves, and pasting puts 300 clipboard frames in their place, 43400.
  // Silence of 0.1 s adds 4410.
  struct Case {
    const char* name;
    int command;  // 0: delete the wave
    int32_t frames;  // the wave's length after the edit
  } cases[] = {{"delete the wave", 0, 0},          {"delete a range", 2037, 44100 - 1000},
               {"trim", 2033, 1000},               {"cut", 2034, 44100 - 1000},
               {"paste", 2036, 44100 - 1000 + 300}, {"insert silence", 2032, 44100 + 4410}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    suWaveItem* wave = rig.addWave("W", 44100);
    // Puts 300 frames into the clipboard, which the paste case needs; the cut case replaces them
    // with its own.
    ASSERT_TRUE(rig.ws.clipboard.copyWaveOf(&wave->data, 0, 300));
    ASSERT_TRUE(rig.open(&rig.list));
    rig.press(rig.window.playButton.rect);
    // The play button stays held through the edit. The pointer can be read after the stop, because
    // the set keeps the voice until its next render; after the renderVoices call at the end of the
    // loop it must not be used.
    suSampleVoice* voice = rig.window.previewVoice();
    ASSERT_NE(nullptr, voice);
    if (c.command == 0) {
      EXPECT_TRUE(rig.window.deleteWave(0));
    } else if (c.command == 2032) {
      wave->data.selection.setCursor(100);
      sudialog::DialogScript<suGuiwTimeDialog> script(
          {[](suGuiwTimeDialog& d) { sudialog::clickOn(d, d.okButton); }});
      rig.menu(c.command);
      EXPECT_EQ(1, script.shown);
    } else {
      wave->data.selection.select(100, 1000);
      rig.menu(c.command);
    }
    // Skipped when the wave itself was deleted, as the pointer then no longer leads to a wave that
    // may be read.
    if (c.command != 0) {
      EXPECT_EQ(c.frames, wave->data.frameCount);
    }
    // Still held by the set (deleted by its next render), but stopped.
    EXPECT_EQ(1, rig.ws.voices.count());
    EXPECT_FALSE(voice->playing);
    // The mark is atomic because the window sets it while another thread may be rendering; that
    // thread removes the voice when it sees the mark.
    EXPECT_EQ(1, voice->removeMark.load());
    EXPECT_EQ(nullptr, rig.window.previewVoice());
    EXPECT_EQ(0, rig.renderVoices());
  }
}

// A button released off itself reports no click, but its voices must not
// sound on: the fork would never end by itself.
TEST(suGuiwWavesWindow, AReleaseOffTheButtonStillStopsItsVoices) {
  struct Case {
    const char* name;
    bool fork;  // the fork button, else play
    bool hold;
    int voices;
  } cases[] = {{"play", false, false, 1}, {"fork", true, false, 1}, {"play with fork hold", false, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    // The fork button is enabled only for a key that follows the pitch, so the fork cases would
    // start no voice without this.
    rig.addWave("W", 44100)->keyInfo.followPitch = 1;
    ASSERT_TRUE(rig.open(&rig.list));
    if (c.hold) rig.click(rig.window.forkHoldBox.rect);
    ASSERT_EQ(c.hold, rig.window.forkHold);
    const qoRect& button = c.fork ? rig.window.forkButton.rect : rig.window.playButton.rect;
    rig.press(button);
    EXPECT_EQ(c.voices, rig.ws.voices.count());
    // The marker label lies away from both buttons, so the release lands where neither of them
    // would count it as its click.
    rig.release(rig.window.markerLabel.rect);
    EXPECT_EQ(nullptr, rig.window.previewVoice());
    EXPECT_EQ(nullptr, rig.window.forkVoice());
    EXPECT_EQ(0, rig.renderVoices());
  }
}

// The slider holds the pointer while pressed, so its release reaches the
// window even off it; with fork hold it sounds both voices until then.
TEST(suGuiwWavesWindow, TheSliderKeepsThePointerUntilItsRelease) {
  Rig rig;
  rig.addWave("W", 44100)->keyInfo.followPitch = 1;
  ASSERT_TRUE(rig.open(&rig.list));
  rig.click(rig.window.forkHoldBox.rect);
  ASSERT_TRUE(rig.window.forkHold);
  const qoRect& slider = rig.window.tuningSlider.rect;
  rig.press(slider);
  EXPECT_EQ(2, rig.ws.voices.count());
  EXPECT_EQ(rig.window.hwnd, GetCapture());
  // Released past the window's left edge.
  rig.send(WM_MOUSEMOVE, -40, slider.y, MK_LBUTTON);
  rig.send(WM_LBUTTONUP, -40, slider.y, 0);
  // Only the capture is compared, not the window under the pointer: once released, the pointer
  // must no longer be tied to this window.
  EXPECT_NE(rig.window.hwnd, GetCapture());
  EXPECT_FALSE(rig.window.tuningSlider.isBusy());
  EXPECT_EQ(nullptr, rig.window.previewVoice());
  EXPECT_EQ(nullptr, rig.window.forkVoice());
  EXPECT_EQ(0, rig.renderVoices());
}

// Another window taking the pointer mid-press brings no release; the held
// voices end all the same and the slider stops following the pointer.
TEST(suGuiwWavesWindow, APointerTakenAwayEndsTheHold) {
  enum Held { kPlay, kFork, kSlider };
  struct Case {
    const char* name;
    Held held;
    bool hold;
    int voices;
  } cases[] = {{"play", kPlay, false, 1},
               {"fork", kFork, false, 1},
               {"play with fork hold", kPlay, true, 2},
               {"slider with fork hold", kSlider, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    suWaveItem* wave = rig.addWave("W", 44100);
    wave->keyInfo.followPitch = 1;
    ASSERT_TRUE(rig.open(&rig.list));
    if (c.hold) rig.click(rig.window.forkHoldBox.rect);
    ASSERT_EQ(c.hold, rig.window.forkHold);
    suGuiwWaves& w = rig.window;
    const qoRect& pressed = c.held == kPlay ? w.playButton.rect
                            : c.held == kFork ? w.forkButton.rect
                                              : w.tuningSlider.rect;
    rig.press(pressed);
    EXPECT_EQ(c.voices, rig.ws.voices.count());
    ASSERT_EQ(w.hwnd, GetCapture());
    // Windows tells the window that loses the capture with WM_CAPTURECHANGED. That is the single
    // sign the window gets here, as no button-up message is sent in this test.
    SetCapture(rig.owner.hwnd);
    pumpRounds();
    ReleaseCapture();
    EXPECT_EQ(nullptr, w.previewVoice());
    EXPECT_EQ(nullptr, w.forkVoice());
    EXPECT_EQ(0, rig.renderVoices());
    EXPECT_FALSE(w.playButton.pressed);
    EXPECT_FALSE(w.forkButton.pressed);
    EXPECT_FALSE(w.tuningSlider.isBusy());
    // A later move over the slider no longer retunes the key.
    const double tuning = wave->keyInfo.fineTune;
    const qoRect& s = w.tuningSlider.rect;
    rig.send(WM_MOUSEMOVE, s.x + s.width - 2, s.y + s.height / 2, 0);
    EXPECT_DOUBLE_EQ(tuning, wave->keyInfo.fineTune);
  }
}

TEST(suGuiwWavesWindow, NoVoiceRemainsAfterClosing) {
  Rig rig;
  rig.addWave("W", 44100)->keyInfo.followPitch = 1;
  ASSERT_TRUE(rig.open(&rig.list));
  rig.press(rig.window.forkButton.rect);
  // A second press without a release of the first: the fork is still held when play starts, so two
  // voices sound at once.
  rig.send(WM_LBUTTONDOWN, rig.window.playButton.rect.x + 5, rig.window.playButton.rect.y + 5, MK_LBUTTON);
  EXPECT_EQ(2, rig.ws.voices.count());
  // The window goes while both are held down.
  rig.window.closeWindow();
  // Lets the messages posted during the closing run out before the window and its voices are
  // checked.
  pumpRounds();
  EXPECT_EQ(nullptr, rig.window.hwnd);
  EXPECT_EQ(nullptr, rig.window.previewVoice());
  EXPECT_EQ(nullptr, rig.window.forkVoice());
  EXPECT_EQ(0, rig.renderVoices());
}

// ---- more of the view's commands ------------------------------------------------

TEST(suGuiwWavesWindow, AClickOnARowMakesItsWaveCurrent) {
  Rig rig;
  rig.addWave("A", 100);
  suWaveItem* b = rig.addWave("B", 44100);
  ASSERT_TRUE(rig.open(&rig.list));
  ASSERT_EQ("A", str(rig.window.currentWave()->name));
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(rig.window.table.cellRectById(x, y, w, h, 1, suGuiwWaveTable::kColumnName));
  rig.click(qoRect(x, y, w, h));
  EXPECT_EQ(b, rig.window.currentWave());
  EXPECT_EQ(44100, rig.window.view.totalSamples());
  // The view works on the wave's own selection and markers through pointers, so each change of the
  // current wave has to bind them again.
  EXPECT_EQ(&b->data.selection, rig.window.view.selectionModel);
  EXPECT_EQ(&b->data.marks, rig.window.view.markerList);
  // The arrow keys move through the rows; a press below them leaves none.
  SendMessageA(rig.window.hwnd, WM_KEYDOWN, VK_UP, 0);
  pumpRounds();
  EXPECT_EQ("A", str(rig.window.currentWave()->name));
  const qoRect& t = rig.window.table.rect;
  // A single point near the bottom of the table, below its two rows. A press there clears the
  // selection, and the view is left with a length of 0.
  rig.click(qoRect(t.x + 60, t.y + t.height - 20, 1, 1));
  EXPECT_EQ(nullptr, rig.window.currentWave());
  EXPECT_EQ(0, rig.window.view.totalSamples());
  EXPECT_TRUE(rig.window.playButton.disabled);
}

// An edit that takes markers away hands them to the editor, and neither
// the view nor the window's fields keep pointing at them.
TEST(suGuiwWavesWindow, MarkersAnEditRemovesLeaveTheViewAndGoToTheEditor) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  // Frames 2000 to 2099 lie wholly inside the deleted 1000 to 5999, so the marker cannot survive
  // by being shortened.
  waveSample* inside = wave->data.marks.createRange(2000, 100);
  inside->name = "Gone";
  ASSERT_TRUE(rig.open(&rig.list));
  rig.window.gotoMarker(0, true);
  ASSERT_EQ("Gone", str(rig.window.markerField.text()));
  // Set by hand so that the edit pointer has something to lose as well; the current marker was
  // already set by gotoMarker.
  rig.window.view.editedMarker = inside;
  wave->data.selection.select(1000, 5000);
  rig.menu(2037);
  EXPECT_EQ(44100 - 5000, wave->data.frameCount);
  EXPECT_EQ(0, wave->data.marks.count());
  EXPECT_TRUE(rig.editor.has("objects"));
  EXPECT_EQ(nullptr, rig.window.view.currentMarker);
  EXPECT_EQ(nullptr, rig.window.view.editedMarker);
  EXPECT_EQ(nullptr, rig.window.view.menuTargetMarker());
  EXPECT_EQ("波形全体", str(rig.window.markerField.text()));
}

TEST(suGuiwWavesWindow, AFadeIsUndoneByItsCancelAndByChangingTheWave) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  rig.addWave("Other", 100);
  int16_t* s = reinterpret_cast<int16_t*>(wave->data.data);
  // A constant level makes any trace of the fade visible, since each frame must return to exactly
  // 10000.
  for (int i = 0; i < 44100; ++i) s[i] = 10000;
  ASSERT_TRUE(rig.open(&rig.list));
  wave->data.selection.select(1000, 1000);
  rig.menu(suGuiwWaveView::kFadeOutCommand);
  ASSERT_NE(nullptr, rig.window.view.activeTool);
  s = reinterpret_cast<int16_t*>(wave->data.data);
  // The fade changes the samples as soon as the tool is active, before it is confirmed. Frame 1900
  // is 900 of 1000 frames into the fade-out and therefore clearly quieter.
  EXPECT_LT(s[1900], 10000);
  // "取り消し" from the tool's menu.
  PostMessageA(rig.window.hwnd, WM_COMMAND, 2067, 0);
  pumpRounds();
  EXPECT_EQ(nullptr, rig.window.view.activeTool);
  for (int i = 0; i < 44100; i += 7) ASSERT_EQ(10000, s[i]) << i;
  // Started again, then another wave chosen: undone too.
  wave->data.selection.select(1000, 1000);
  rig.menu(suGuiwWaveView::kFadeInCommand);
  ASSERT_NE(nullptr, rig.window.view.activeTool);
  EXPECT_LT(s[1000], 10000);
  rig.window.selectWaveAt(1);
  EXPECT_EQ(nullptr, rig.window.view.activeTool);
  for (int i = 0; i < 44100; i += 7) ASSERT_EQ(10000, s[i]) << i;
  // "確定" keeps it and reports the change.
  rig.window.selectWaveAt(0);
  wave->data.selection.select(1000, 1000);
  rig.menu(suGuiwWaveView::kFadeOutCommand);
  // Starting the tool may have logged something already; after this an entry can only come from
  // the confirmation.
  rig.editor.log.clear();
  PostMessageA(rig.window.hwnd, WM_COMMAND, 2066, 0);
  pumpRounds();
  EXPECT_EQ(nullptr, rig.window.view.activeTool);
  EXPECT_LT(s[1900], 10000);
  EXPECT_TRUE(rig.editor.has("changed W"));
}

// Called for a modal dialog that the window opens. It fills in the marker dialog's fields and
// cancels a dialog of another type. The clicks are posted and not sent, so they wait in the queue
// and are handled after this function has returned.
int answerMarkerDialogWith(qoWinDialog* dialog) {
  suGuiwMarkerDlg* d = dynamic_cast<suGuiwMarkerDlg*>(dialog);
  if (!d) return IDCANCEL;
  d->markerName = "Snare";
  d->note = 62;
  // The dialog's own OK button accepts it.
  const qoRect& r = d->okButton.rect;
  const LPARAM at = MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2);
  PostMessageA(d->content.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(d->content.hwnd, WM_LBUTTONUP, 0, at);
  return 0;
}

TEST(suGuiwWavesWindow, AMarkerMadeInItsDialogBecomesCurrentAndIsRenamedInPlace) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  ASSERT_TRUE(rig.open(&rig.list));
  wave->data.selection.select(1000, 500);
  // The answer function is installed just around the menu command, so no other dialog of the test
  // is answered by it.
  const qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&answerMarkerDialogWith);
  rig.menu(2042);
  qoWinDialogAnswerInstall(before);
  ASSERT_EQ(1, wave->data.marks.count());
  waveSample* m = wave->data.marks.at(0);
  EXPECT_EQ("Snare", str(m->name));
  EXPECT_EQ(1000, m->startFrame);
  EXPECT_EQ(m, wave->data.currentMark);
  // The wave and the view each keep a current marker, and both must lead to the new one.
  EXPECT_EQ(m, rig.window.view.currentMarker);
  EXPECT_EQ("Snare", str(rig.window.markerField.text()));
  EXPECT_TRUE(rig.editor.has("modified"));
  // "名変" opens the edit box over the marker field.
  rig.click(rig.window.markerRenameButton.rect);
  ASSERT_NE(rig.window.editor.hwnd, nullptr);
  SetWindowTextA(rig.window.editor.hwnd, "Clap");
  rig.window.endTextEdit();
  pumpRounds();
  EXPECT_EQ("Clap", str(m->name));
  EXPECT_EQ("Clap", str(rig.window.markerField.text()));
  // The loop switches: loop play first, then the interpolated loop.
  EXPECT_TRUE(rig.window.crossfadeBox.disabled);
  rig.click(rig.window.loopPlayBox.rect);
  EXPECT_EQ(1, m->looped);
  EXPECT_FALSE(rig.window.crossfadeBox.disabled);
  rig.click(rig.window.crossfadeBox.rect);
  EXPECT_EQ(1, m->crossfadeLoop);
  EXPECT_EQ(1, rig.window.crossfadeBox.value());
  // The scroll submenu's entry goes to the marker.
  wave->data.setCurrentMark(nullptr, true);
  // The mark was cleared on the data alone; this brings the window's fields in line before the
  // scroll command is tried.
  rig.window.markerChanged();
  PostMessageA(rig.window.hwnd, WM_COMMAND, suGuiwWaveView::kMarkerMenuFirstId, 0);
  pumpRounds();
  EXPECT_EQ(m, wave->data.currentMark);
}

// The scroll submenu's entries answer with 1107 + index; past 100 markers
// they would reach the window's other commands (1729 the lock, 2031
// "消去", 2037 "削除(&D)").
int g_scrollEntries = 0;
// Finds the scroll submenu by the command of its first entry and not by its position or label.
// Plain items have no submenu and are passed over. It notes the number of entries and chooses the
// last one, or nothing when the submenu is absent.
int answerLastScrollEntry(HMENU menu, UINT, int, int, HWND) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    HMENU sub = GetSubMenu(menu, i);
    if (!sub || GetMenuItemCount(sub) < 1) continue;
    if (GetMenuItemID(sub, 0) != static_cast<UINT>(suGuiwWaveView::kMarkerMenuFirstId)) continue;
    g_scrollEntries = GetMenuItemCount(sub);
    return static_cast<int>(GetMenuItemID(sub, g_scrollEntries - 1));
  }
  return 0;
}

TEST(suGuiwWavesWindow, TheScrollSubmenuStopsAtItsHundredEntries) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  // The last marker's entry would be 1107 + 930 = 2037: the whole wave
  // deleted.
  for (int i = 0; i < 931; ++i) ASSERT_NE(nullptr, wave->data.marks.createAt(i * 10));
  ASSERT_TRUE(rig.open(&rig.list));
  g_scrollEntries = 0;
  // Replaces the Rig's menu hook for this one press and is swapped back below; the hook that was
  // there before the Rig stays stored in it for the destructor.
  qoPopupMenuInstall(&answerLastScrollEntry);
  const qoRect& r = rig.window.view.rect;
  rig.send(WM_RBUTTONDOWN, r.x + r.width / 2, r.y + 60, MK_RBUTTON);
  rig.send(WM_RBUTTONUP, r.x + r.width / 2, r.y + 60, 0);
  qoPopupMenuInstall(&answerMenu);
  EXPECT_EQ(100, g_scrollEntries);
  ASSERT_EQ(1, rig.list.count());
  EXPECT_EQ(wave, rig.window.currentWave());
  // The hundredth entry answers with 1107 + 99 = 1206 and so leads to marker 99. Markers beyond
  // that have no entry but remain in the wave.
  EXPECT_EQ(wave->data.marks.at(99), wave->data.currentMark);
  EXPECT_EQ(44100, wave->data.frameCount);
  EXPECT_EQ(931, wave->data.marks.count());
}

TEST(suGuiwWavesWindow, AChosenNoteTunesTheKeyToItsFrequency) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  wave->keyInfo.followPitch = 1;
  wave->keyInfo.fineTune = 0.25;
  ASSERT_TRUE(rig.open(&rig.list));
  // The message carries the place in the list and not the note number, so the place of note 60 is
  // looked up first.
  const int index = rig.window.noteList.choices.indexOfValue(60);
  ASSERT_GE(index, 0);
  PostMessageA(rig.window.hwnd, WM_COMMAND, suGuiwWaves::kNoteChosen, index);
  pumpRounds();
  // Note 60 lies nine semitones below the 440 Hz of note 69: 440 / 2^(9/12) is about 261.6256. The
  // old fine tuning of 0.25 is dropped, as the chosen note is meant exactly.
  EXPECT_NEAR(261.6256, wave->keyInfo.rootFrequency, 1e-3);
  EXPECT_EQ(0.0, wave->keyInfo.fineTune);
  EXPECT_EQ("060:C4", str(rig.window.noteField.text()).substr(0, 6));
  EXPECT_TRUE(rig.editor.has("changed W"));
  // The frequency switch turns the key controls off.
  rig.click(rig.window.frequencyOnBox.rect);
  EXPECT_EQ(0, wave->keyInfo.followPitch);
  EXPECT_TRUE(rig.window.frequencyField.disabled);
  EXPECT_TRUE(rig.window.forkButton.disabled);
}

// The list the editor binds next may have its waves handed away: the
// preview of the old one must not go on reading them.
TEST(suGuiwWavesWindow, BindingAnotherListStopsThePreview) {
  Rig rig;
  rig.addWave("W", 44100);
  suWaveList other;
  ASSERT_TRUE(rig.open(&rig.list));
  rig.press(rig.window.playButton.rect);
  suSampleVoice* voice = rig.window.previewVoice();
  ASSERT_NE(nullptr, voice);
  rig.window.attachWaveList(&other);
  // The voice is asked to go at the binding, before any render, so the set cannot read the old
  // wave's samples in its next block.
  EXPECT_EQ(1, voice->removeMark.load());
  EXPECT_EQ(nullptr, rig.window.previewVoice());
  EXPECT_EQ(nullptr, rig.window.currentWave());
  EXPECT_EQ(0, rig.renderVoices());
  // The button was held all along. Its release now finds no voice to stop and has to be harmless.
  rig.release(rig.window.playButton.rect);
}

// ---- drawing -------------------------------------------------------------------

int countRgb(qoBitmap& s, int x1, int y1, int x2, int y2, COLORREF c) {
  const Rgb want{GetRValue(c), GetGValue(c), GetBValue(c)};
  int n = 0;
  for (int y = y1; y < y2 && y < s.height(); ++y)
    for (int x = x1; x < x2 && x < s.width(); ++x)
      if (pixelAt(s, x, y) == want) ++n;
  return n;
}

// The cursor line stands at the cursor's frame in the highlight colour,
// the play line at the preview's frame; neither outside the view.
TEST(suGuiwWavesWindow, TheCursorAndPlayLinesStandAtTheirFrames) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  rig.addWave("Second", 100);
  int16_t* s = reinterpret_cast<int16_t*>(wave->data.data);
  for (int i = 0; i < 44100; ++i) s[i] = (int16_t)((i % 200) * 100 - 10000);
  ASSERT_TRUE(rig.open(&rig.list));
  wave->data.setZoom(5);
  rig.window.bindToView(wave);
  // The waveform is drawn into its own strip first, and drawContent takes it from there.
  rig.window.renderStrip(wave);
  qoBitmap surface;
  surface.create(1020, 320);
  const COLORREF cursor = rig.window.look->colour(qoColorSet::kSoundHighlight);
  suGuiwWaveView& v = rig.window.view;
  // Two pixels inside the wave area at either end, so that its border is not counted.
  const int top = v.waveTop + 2;
  const int bottom = v.waveTop + v.areaHeight - 2;
  wave->data.selection.setCursor(22050);
  ASSERT_TRUE(rig.window.drawContent(surface));
  const int x = v.xOfFraction(0.5);
  // Frame 22050 of 44100 stands at half the width. The column may miss two pixels of its full
  // height and still count as a line.
  EXPECT_GE(countRgb(surface, x, top, x + 1, bottom, cursor), bottom - top - 2);
  EXPECT_EQ(0, countRgb(surface, x - 30, top, x - 2, bottom, cursor));
  // Both names are written in their rows, the unselected one too.
  for (int row = 0; row < 2; ++row) {
    int cx = 0, cy = 0, cw = 0, ch = 0;
    ASSERT_TRUE(rig.window.table.cellRectById(cx, cy, cw, ch, row, suGuiwWaveTable::kColumnName));
    // A pixel at the right end of the cell, beyond the short name, serves as the row's ground
    // colour. This works for selected and unselected rows alike.
    const Rgb ground = pixelAt(surface, cx + cw - 3, cy + 2);
    int written = 0;
    for (int py = cy; py < cy + ch; ++py)
      for (int px = cx; px < cx + cw; ++px) written += !(pixelAt(surface, px, py) == ground);
    EXPECT_GT(written, 10) << row;
  }
  // The waveform itself fills the view's wave area.
  EXPECT_GT(countRgb(surface, v.x0, top, v.x0 + v.areaWidth, bottom, rig.window.strip.lineColour), 100);
  // The play line stands at the preview's frame, in the mark colour.
  const COLORREF play = rig.window.look->colour(qoColorSet::kSoundMark);
  wave->data.selection.select(11025, 100);
  ASSERT_TRUE(rig.window.startPlay());
  // The range is needed to start playing at frame 11025, a quarter of the view, and is removed
  // again so that its highlight does not cover the line. Nothing has been rendered yet, so the
  // preview still stands at its first frame.
  wave->data.selection.select(0, 0);
  surface.create(1020, 320);
  ASSERT_TRUE(rig.window.drawContent(surface));
  const int px = v.xOfFraction(0.25);
  EXPECT_GE(countRgb(surface, px, top, px + 1, bottom, play), bottom - top - 2);
  rig.window.stopPlay();
  surface.create(1020, 320);
  ASSERT_TRUE(rig.window.drawContent(surface));
  EXPECT_LT(countRgb(surface, px, top, px + 1, bottom, play), (bottom - top) / 2);
  // A cursor scrolled out of the view draws nothing.
  wave->data.selection.setCursor(10);
  wave->data.viewStart = 0;
  wave->data.setZoom(1);
  rig.window.bindToView(wave);
  // Level 1 shows 0.05 s, which is 2205 frames from 20000 on. The cursor at frame 10 lies far to
  // the left of them.
  wave->data.viewStart = 20000;
  rig.window.bindToView(wave);
  surface.create(1020, 320);
  ASSERT_TRUE(rig.window.drawContent(surface));
  EXPECT_EQ(0, countRgb(surface, v.x0, top, v.x0 + v.areaWidth, bottom, cursor));
  const std::string out = hostFolder("QO_WAVES_OUT");
  // The picture is kept for a person to look at, and only when the folder variable is set; the
  // test itself does not depend on it.
  if (!out.empty()) surface.saveFile((out + "\\waves-window.bmp").c_str());
}

// ---- dialogs -------------------------------------------------------------------

TEST(suGuiwWavesWindow, SilenceGoesInAtTheCursorAndACancelChangesNothing) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  ASSERT_TRUE(rig.open(&rig.list));
  wave->data.selection.setCursor(1000);
  {
    // The script lives in its own block, so the one for the cancel is gone before the next one for
    // the same dialog type is set up.
    sudialog::DialogScript<suGuiwTimeDialog> script(
        {[](suGuiwTimeDialog& d) { PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0); }});
    rig.menu(2032);
    EXPECT_EQ(1, script.shown);
  }
  EXPECT_EQ(44100, wave->data.frameCount);
  EXPECT_FALSE(rig.editor.has("changed W"));
  wave->data.selection.setCursor(1000);
  {
    // The stored length, 0.1 s, is the dialog's start value.
    sudialog::DialogScript<suGuiwTimeDialog> script(
        {[](suGuiwTimeDialog& d) { sudialog::clickOn(d, d.okButton); }});
    rig.menu(2032);
    EXPECT_EQ(1, script.shown);
  }
  // 0.1 s at 44100 frames per second are 4410 frames.
  EXPECT_EQ(44100 + 4410, wave->data.frameCount);
  EXPECT_DOUBLE_EQ(0.1, rig.ws.editorFraction);
  EXPECT_TRUE(rig.editor.has("changed W"));
  EXPECT_EQ(44100 + 4410, rig.window.view.totalSamples());
}

TEST(suGuiwWavesWindow, TheSelectionStartMovesToTheFirstLoudFrame) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  int16_t* s = reinterpret_cast<int16_t*>(wave->data.data);
  // Silence up to frame 2999 and a loud level from 3000 on, so the first loud frame is known.
  for (int i = 3000; i < 44100; ++i) s[i] = 30000;
  ASSERT_TRUE(rig.open(&rig.list));
  wave->data.selection.select(1000, 5000);
  {
    sudialog::DialogScript<waveWinVolume> script({[](waveWinVolume& d) { sudialog::clickOn(d, d.okButton); }});
    rig.menu(2059);
    EXPECT_EQ(1, script.shown);
    EXPECT_EQ("開始音量の設定", script.caption);
  }
  int start = 0, count = 0;
  ASSERT_TRUE(wave->data.selection.selection(&start, &count));
  EXPECT_EQ(3000, start);
  // The start moves and the end stays. The range covered 1000 to 5999; from 3000 on, 3000 frames
  // remain.
  EXPECT_EQ(3000, count);
  // A marker's start moves the same way.
  waveSample* m = wave->data.marks.createRange(500, 4000);
  wave->data.setCurrentMark(m, true);
  rig.window.markerChanged();
  {
    sudialog::DialogScript<waveWinVolume> script({[](waveWinVolume& d) { sudialog::clickOn(d, d.okButton); }});
    PostMessageA(rig.window.hwnd, WM_COMMAND, 2056, 0);
    pumpRounds();
    EXPECT_EQ(1, script.shown);
  }
  EXPECT_EQ(3000, m->startFrame);
}

TEST(suGuiwWavesWindow, MarkerKindAndPartsFollowTheMenu) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  waveSample* m = wave->data.marks.createRange(1000, 2000);
  m->looped = 1;
  m->setLoopStart(1500);
  ASSERT_TRUE(rig.open(&rig.list));
  rig.window.gotoMarker(0, true);
  // The marker runs from frame 1000 to 2999, its end included, with the loop start at 1500. The
  // part before the loop is 1000 to 1500, hence 501 frames, and the loop is 1500 to 2999, hence
  // 1500; frame 1500 belongs to both. The cursor commands go to the start, the end and the loop
  // start.
  struct Case {
    int command;
    bool selected;
    int start, count;  // or the cursor in start
  } cases[] = {{2050, true, 1000, 2000}, {2051, true, 1000, 501}, {2052, true, 1500, 1500},
               {2047, false, 1000, 0},   {2048, false, 2999, 0},  {2049, false, 1500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    PostMessageA(rig.window.hwnd, WM_COMMAND, c.command, 0);
    pumpRounds();
    EXPECT_EQ(c.selected, wave->data.selection.hasSelection);
    if (c.selected) {
      int start = 0, count = 0;
      wave->data.selection.selection(&start, &count);
      EXPECT_EQ(c.start, start);
      EXPECT_EQ(c.count, count);
    } else {
      EXPECT_TRUE(wave->data.selection.cursorShown);
      EXPECT_EQ(c.start, wave->data.selection.cursorPosition);
    }
  }
  // To a position marker: its end at its start, loop play off for it.
  PostMessageA(rig.window.hwnd, WM_COMMAND, 2054, 0);
  pumpRounds();
  EXPECT_EQ(0, m->hasEnd);
  EXPECT_TRUE(rig.window.loopPlayBox.disabled);
  PostMessageA(rig.window.hwnd, WM_COMMAND, 2055, 0);
  pumpRounds();
  EXPECT_EQ(1, m->hasEnd);
  // The old end is not remembered. Turned back into a range, the marker begins with its end on its
  // start frame.
  EXPECT_EQ(m->startFrame, m->endFrame);
}

TEST(suGuiwWavesWindow, TheMarkerAndNoteListsOpenAtTheCurrentEntries) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  wave->keyInfo.followPitch = 1;
  wave->keyInfo.setRootFrequency(262.0);  // nearest C4
  wave->data.marks.createAt(100)->name = "One";
  waveSample* two = wave->data.marks.createRange(2000, 100);
  two->name = "Two";
  two->keyInfo.followPitch = 1;
  ASSERT_TRUE(rig.open(&rig.list));
  rig.click(rig.window.noteField.rect);
  ASSERT_NE(nullptr, rig.window.noteList.hwnd);
  // 262 Hz is no exact note; the closest is note 60 at about 261.63 Hz, so the list opens at that
  // row.
  EXPECT_EQ(60, rig.window.noteList.markedRow);
  // The open list is closed by hand, so the following clicks go to the window and not to the
  // popup.
  rig.window.noteList.destroyWindow();
  rig.window.gotoMarker(1, true);
  rig.click(rig.window.markerField.rect);
  ASSERT_NE(nullptr, rig.window.markerList.hwnd);
  ASSERT_EQ(3, rig.window.markerList.choices.count());
  EXPECT_EQ("波形全体", str(rig.window.markerList.choices.labelAt(0)));
  EXPECT_EQ("Two", str(rig.window.markerList.choices.labelAt(2)));
  // Entry 0 is the whole wave, which shifts the markers by one: marker 1, "Two", is marked at row
  // 2.
  EXPECT_EQ(2, rig.window.markerList.markedRow);
  rig.window.markerList.destroyWindow();
  // The list's choice arrives as the field's command with the entry.
  PostMessageA(rig.window.hwnd, WM_COMMAND, suGuiwWaves::kMarkerField, 1);
  pumpRounds();
  EXPECT_EQ("One", str(wave->data.currentMark->name));
  EXPECT_EQ("One", str(rig.window.markerField.text()));
}

TEST(suGuiwWavesWindow, TheForkSoundsAtTheTunedFrequencyWhileHeld) {
  Rig rig;
  suWaveItem* wave = rig.addWave("W", 44100);
  wave->keyInfo.followPitch = 1;
  wave->keyInfo.setRootFrequency(220.0);
  // Twelve semitones are one octave, which doubles the frequency: 220 Hz becomes 440 Hz.
  wave->keyInfo.setFineTune(12.0);
  ASSERT_TRUE(rig.open(&rig.list));
  rig.press(rig.window.forkButton.rect);
  ASSERT_NE(nullptr, rig.window.forkVoice());
  EXPECT_EQ(1, rig.ws.voices.count());
  EXPECT_NEAR(440.0, rig.window.forkVoice()->frequency, 1e-9);
  EXPECT_EQ(nullptr, rig.window.previewVoice());
  rig.release(rig.window.forkButton.rect);
  EXPECT_EQ(nullptr, rig.window.forkVoice());
  EXPECT_EQ(0, rig.renderVoices());
}

}  // namespace waveswin
