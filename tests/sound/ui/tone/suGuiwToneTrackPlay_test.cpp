// The track page's player in a real tone editor window over a workstation
// rendering on the fake wave-output device: a press on the strip's ruler
// plays the track's filtered working copy from the pressed frame (a press
// that selects does not, a drag restarts from the pointer), the strip's
// window moved puts the player at its first frame, a copy refiltered or cut
// while it plays is played as it now is, a track deleted while it plays
// leaves the device silent; the tone's own sound track is rendered from the
// editor's tone, and a sound state of 2 settles to 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../../engine/suWsTestKit.h"
#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneTrack.h"
#include "suMainKeyNode.h"
#include "suSampleKeyNode.h"
#include "suToneTrack.h"
#include "suVoiceSetup.h"

namespace tonetrackplay {

using sucontrols::pumpOwnRounds;

// The tone editor window as the sound layer panel composes the page.
class PlayEditor : public suGuiwEdTone {
public:
  PlayEditor() {
    deleteOnDestroy = false;
    storedPosition.set(0, 0);
  }
  bool markChanged(bool) override { return true; }
  bool preferredSize(int& w, int& h) override {
    w = 1100;
    h = 160;
    return true;
  }
  bool onLayout() override {
    const int g = page.style->layout.cellGap;
    int y = page.layoutFirstRow(g, g);
    const int x = page.layoutAnalyserGroup(g, y);
    page.layoutRangeGroup(x, y);
    page.layoutStrip(g, y + page.style->layout.rowHeight + g, 1000);
    return true;
  }
  bool drawContent(qoDraw& d) override {
    RECT all = {0, 0, clientRect.width, clientRect.height};
    d.fillRect(all, RGB(30, 30, 30));
    return page.draw(&d, 0, 0);
  }
  int controlsPointerDown(qoCtrlEvent* e) override { return page.onMouseDown(e); }
  int offerToChildren(qoCtrlEvent* e) override { return page.onMouseMove(e); }
  int controlsPointerUp(qoCtrlEvent* e) override { return page.onMouseUp(e); }
  bool controlsCommand(qoWin* w, WPARAM wp, LPARAM lp) override {
    return page.command(w, wp, lp) || suGuiwEdTone::controlsCommand(w, wp, lp);
  }
  suGuiwToneTrack page;
};

int answerYes(HWND__*, const char*, const char*, unsigned) { return IDYES; }
int g_menuAnswer = 0;
int answerMenu(HMENU, UINT, int, int, HWND) { return g_menuAnswer; }

class TrackPlay : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(device.open());
    ASSERT_EQ(3, device.fake.play(3));  // the silent ring
    boxBefore = qoMessageBoxInstall(&answerYes);
    menuBefore = qoPopupMenuInstall(&answerMenu);
    state.tracks.clear();
    state.clearTrack();
  }
  void TearDown() override {
    if (editor.hwnd) editor.destroyWindow();
    pumpOwnRounds();
    qoPopupMenuInstall(menuBefore);
    qoMessageBoxInstall(boxBefore);
    owner.destroyWindow();
    device.close();
  }
  // A slow ramp the filter removes under a tone at half the rate it keeps.
  static int16_t sampleAt(int32_t i) { return (int16_t)(((i * 7) % 20000 - 10000) / 2 + ((i & 1) ? 6000 : -6000)); }
  // A 16-bit mono track at 44100 Hz whose working copy is high-passed at
  // 3 kHz, so the copy differs from the audio it is made from.
  suToneTrack* addTrack(const char* name, double seconds) {
    suToneTrack* t = state.tracks.addTrack();
    t->name = name;
    const int32_t frames = (int32_t)(seconds * 44100.0);
    t->createSilence(frames, 44100.0, 2);
    int16_t* s = reinterpret_cast<int16_t*>(t->audio.data);
    for (int32_t i = 0; i < frames; ++i) s[i] = sampleAt(i);
    t->working.filter.setSampleRate(44100.0);
    t->working.filter.setHighPassCutoff(3000.0);
    t->working.filter.highPassOn = true;
    t->applySettings();
    return t;
  }
  void open(suToneTrack* current) {
    if (current) state.selectTrack(current);
    ASSERT_TRUE(page().attachContext(&editor, &state, &device.ws));
    ASSERT_TRUE(editor.open(owner));
    pumpOwnRounds();
  }
  void send(UINT msg, int x, int y, WPARAM keys) {
    SendMessageA(editor.hwnd, msg, keys, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  int rulerY() { return page().strip.rect.y + 6; }
  int waveY() {
    qoRect area;
    EXPECT_TRUE(page().strip.waveAreaTo(&area));
    return area.y + area.height / 2;
  }
  void pressAt(int32_t frame, int y) {
    const int x = page().strip.xOfSample(frame);
    send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    send(WM_LBUTTONUP, x, y, 0);
  }
  void menu(int command, int32_t frame) {
    g_menuAnswer = command;
    const int x = page().strip.xOfSample(frame);
    send(WM_RBUTTONDOWN, x, waveY(), MK_RBUTTON);
    send(WM_RBUTTONUP, x, waveY(), 0);
    g_menuAnswer = 0;
  }
  // Plays the three blocks queued before and the three rendered after now;
  // answers the left channel of those three, in order.
  std::vector<int> leftFromNow() {
    EXPECT_EQ(6, device.fake.play(6));
    std::vector<int> left;
    const size_t n = device.fake.played.size();
    for (size_t b = n - 3; b < n; ++b) {
      const std::vector<unsigned char>& bytes = device.fake.played[b];
      for (size_t i = 0; i + 3 < bytes.size(); i += 4) left.push_back((int16_t)(bytes[i] | (bytes[i + 1] << 8)));
    }
    return left;
  }
  static int peak(const std::vector<int>& v) {
    int p = 0;
    for (int x : v) p = std::max(p, std::abs(x));
    return p;
  }
  // The device's frames are the copy's from `from` on, at one scale: the
  // scale is read at the copy's largest frame of the first block.
  void expectCopyFrom(const std::vector<int>& left, const suToneTrack* t, int32_t from) {
    ASSERT_GE(left.size(), 2048u);
    int32_t loudest = 0;
    for (int32_t k = 0; k < 2048; ++k)
      if (std::fabs(t->working.readSample(from + k)) > std::fabs(t->working.readSample(from + loudest))) loudest = k;
    const double scale = left[loudest] / t->working.readSample(from + loudest);
    ASSERT_GT(std::fabs(scale), 1000.0) << "from " << from << " of " << t->working.frameCount  << " loudest " << t->working.readSample(from + loudest) << " audio " << t->audio.readSample(from + 5) << "," << t->audio.readSample(100) << " copy0 " << t->working.readSample(100);
    for (int32_t k = 0; k < 2048; ++k)
      ASSERT_NEAR(scale * t->working.readSample(from + k), left[k], 3.0) << "frame " << from + k;
  }
  suGuiwToneTrack& page() { return editor.page; }

  sucontrols::ToolOwner owner;
  suWsOnDevice device;
  suVoiceSetup state;
  PlayEditor editor;
  qoMessageBoxFn boxBefore = nullptr;
  qoPopupMenuFn menuBefore = nullptr;
};

// ---- playing from the strip

// The player plays the filtered copy, not the audio: the filter changed
// the frames, and the device carries the copy's from the pressed frame.
TEST_F(TrackPlay, ARulerPressPlaysTheFilteredCopyFromThePressedFrame) {
  suToneTrack* t = addTrack("A", 3.0);
  state.modeCode = 6;
  open(t);
  EXPECT_EQ(0, peak(leftFromNow()));
  pressAt(30000, rulerY());
  ASSERT_TRUE(page().player.isPlaying());
  const int32_t from = page().strip.pointerSample;
  EXPECT_NEAR(30000, from, 300);
  EXPECT_DOUBLE_EQ(from, page().player.position());
  double apart = 0.0;
  for (int32_t k = 0; k < 2048; ++k)
    apart = std::max(apart, std::fabs(t->working.readSample(from + k) - t->audio.readSample(from + k)));
  ASSERT_GT(apart, 0.05);
  expectCopyFrom(leftFromNow(), t, from);
  // Six blocks rendered: the three played and the three queued behind.
  EXPECT_NEAR(from + 6 * 2048, page().player.position(), 1.0);
}

// Where the press lands decides: in the wave it selects and plays
// nothing; on the ruler it plays, and dragging there starts again from the
// frame under the pointer.
TEST_F(TrackPlay, OnlyARulerPressPlaysAndADragThereRestartsFromThePointer) {
  suToneTrack* t = addTrack("A", 3.0);
  state.modeCode = 6;
  open(t);
  pressAt(30000, waveY());
  EXPECT_FALSE(page().player.isPlaying());
  EXPECT_FALSE(page().player.playFlag);
  EXPECT_EQ(0, peak(leftFromNow()));
  const int y = rulerY();
  send(WM_LBUTTONDOWN, page().strip.xOfSample(10000), y, MK_LBUTTON);
  ASSERT_TRUE(page().player.isPlaying());
  send(WM_MOUSEMOVE, page().strip.xOfSample(60000), y, MK_LBUTTON);
  const int32_t from = page().strip.pointerSample;
  EXPECT_NEAR(60000, from, 300);
  EXPECT_DOUBLE_EQ(from, page().player.position());
  send(WM_LBUTTONUP, page().strip.xOfSample(60000), y, 0);
  expectCopyFrom(leftFromNow(), t, from);
  EXPECT_EQ(1, device.ws.voices.count());
}

// The strip's window moved (kind 24): the player stands at its first
// frame, still playing; the view follows, and the play cursor stands at
// the window's left edge in the mark colour.
TEST_F(TrackPlay, TheWindowMovedPutsThePlayerAtTheStripsFirstFrame) {
  suToneTrack* t = addTrack("A", 3.0);
  state.modeCode = 5;  // 1 s of the 3 in view
  open(t);
  page().strip.setScrollPosition(66150);
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwToneTrack::kStripId, 0), suGuiwWaveView::kWindowMoved);
  pumpOwnRounds();
  EXPECT_DOUBLE_EQ(66150.0, page().player.position());
  EXPECT_EQ(66150, t->working.viewStart);
  EXPECT_FALSE(page().player.isPlaying());
  pressAt(80000, rulerY());
  ASSERT_TRUE(page().player.isPlaying());
  page().strip.setScrollPosition(22050);
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwToneTrack::kStripId, 0), suGuiwWaveView::kWindowMoved);
  pumpOwnRounds();
  ASSERT_TRUE(page().player.isPlaying());
  EXPECT_DOUBLE_EQ(22050.0, page().player.position());
  EXPECT_DOUBLE_EQ(0.0, page().player.positionFraction());
  qoBitmap surface;
  sucontrols::clearSurface(surface, editor.clientRect.width, editor.clientRect.height, Rgb{0, 0, 0});
  ASSERT_TRUE(page().drawPlayerCursor(&surface));
  qoRect area;
  ASSERT_TRUE(page().strip.waveAreaTo(&area));
  const COLORREF mark = page().style->colour(qoColorSet::kSoundMark);
  EXPECT_EQ((Rgb{GetRValue(mark), GetGValue(mark), GetBValue(mark)}),
            pixelAt(surface, page().strip.xOfFraction(0.0), area.y + area.height - 2));
  expectCopyFrom(leftFromNow(), t, 22050);
  page().player.stop();
  EXPECT_FALSE(page().drawPlayerCursor(&surface));
}

// ---- the copy changes under the player

// Trimming reallocates the copy and a filter change refilters it while
// the player plays: the player lets go of the old frames and goes on from
// its position over the new ones; one voice plays.
TEST_F(TrackPlay, ACopyCutOrRefilteredWhileItPlaysIsPlayedAsItNowIs) {
  suToneTrack* t = addTrack("A", 3.0);
  state.modeCode = 6;
  open(t);
  pressAt(2000, rulerY());
  ASSERT_TRUE(page().player.isPlaying());
  const int32_t from = page().strip.pointerSample;
  // A second from an odd frame is kept: the frames at the player's
  // position are others than before.
  t->audio.selection.select(44101, 44100);
  menu(2033, 60000);
  ASSERT_EQ(44100, t->audio.frameCount);
  ASSERT_EQ(44100, t->working.frameCount);
  ASSERT_TRUE(page().player.isPlaying());
  const int32_t at = (int32_t)page().player.position();
  EXPECT_EQ(from, at);
  expectCopyFrom(leftFromNow(), t, at);
  EXPECT_EQ(1, device.ws.voices.count());
  t->working.filter.setHighPassCutoff(8000.0);
  SendMessageA(editor.hwnd, WM_COMMAND, MAKEWPARAM(1700, 0), 0);
  pumpOwnRounds();
  ASSERT_TRUE(page().player.isPlaying());
  const int32_t again = (int32_t)page().player.position();
  expectCopyFrom(leftFromNow(), t, again);
  EXPECT_EQ(1, device.ws.voices.count());
}

// ---- a track's end

// The current track goes while its player plays: the player stops before
// the frames do and follows the new current track; a track its owner
// takes away after forgetTrack leaves the device silent as well.
TEST_F(TrackPlay, ATrackDeletedWhileItsPlayerPlaysLeavesTheDeviceSilent) {
  suToneTrack* a = addTrack("A", 1.0);
  suToneTrack* b = addTrack("B", 1.0);
  open(b);
  pressAt(1000, rulerY());
  ASSERT_TRUE(page().player.isPlaying());
  ASSERT_GT(peak(leftFromNow()), 0);
  const qoCtrl& del = page().deleteButton;
  send(WM_LBUTTONDOWN, del.rect.x + 5, del.rect.y + 5, MK_LBUTTON);
  send(WM_LBUTTONUP, del.rect.x + 5, del.rect.y + 5, 0);
  ASSERT_EQ(1, state.tracks.count());
  EXPECT_EQ(a, page().player.track());
  EXPECT_FALSE(page().player.isPlaying());
  EXPECT_EQ(0, peak(leftFromNow()));
  EXPECT_EQ(0, device.ws.voices.count());
  pressAt(1000, rulerY());
  ASSERT_TRUE(page().player.isPlaying());
  page().forgetTrack(a);
  state.tracks.remove(a);
  EXPECT_EQ(nullptr, page().player.track());
  EXPECT_EQ(0, peak(leftFromNow()));
  EXPECT_EQ(0, device.ws.voices.count());
  pressAt(1000, rulerY());
  EXPECT_FALSE(page().player.isPlaying());
}

// The workstation handed over while the player plays (none, as at shut
// down): the voice stops in the set that plays it, and the track deleted
// afterwards is read by no render.
TEST_F(TrackPlay, ANewWorkstationStopsThePlayerInTheSetThatPlaysIt) {
  addTrack("A", 1.0);
  suToneTrack* b = addTrack("B", 1.0);
  open(b);
  pressAt(1000, rulerY());
  ASSERT_TRUE(page().player.isPlaying());
  page().setWorkstation(nullptr);
  EXPECT_FALSE(page().player.isPlaying());
  EXPECT_EQ(0, peak(leftFromNow()));
  EXPECT_EQ(0, device.ws.voices.count());
  const qoCtrl& del = page().deleteButton;
  send(WM_LBUTTONDOWN, del.rect.x + 5, del.rect.y + 5, MK_LBUTTON);
  send(WM_LBUTTONUP, del.rect.x + 5, del.rect.y + 5, 0);
  EXPECT_EQ(1, state.tracks.count());
  EXPECT_EQ(0, peak(leftFromNow()));
  // Without an output a press plays nothing.
  pressAt(1000, rulerY());
  EXPECT_FALSE(page().player.isPlaying());
  EXPECT_EQ(0, device.ws.voices.count());
}

// ---- the tone's own sound and the sound state

// Attaching the sound track renders the editor's tone into it through the
// workstation: its frames and rate are the tone's; a tone with nothing
// baked leaves the track's audio as it was.
TEST_F(TrackPlay, TheSoundTrackIsRenderedFromTheEditorsTone) {
  suMainKeyNode tone;
  suSampleKeyNode* node = new suSampleKeyNode();
  node->samples.allocate(22050);
  for (int32_t i = 0; i < 22050; ++i) node->samples.data[i] = 0.5;
  tone.baked.add(node, nullptr);
  suMainKeyNode empty;
  const struct {
    suMainKeyNode* tone;
    int32_t frames;
    bool sounds;
  } cases[] = {{&tone, 22050, true}, {&empty, 100, false}};
  suToneTrack* shown = nullptr;
  for (const auto& c : cases) {
    if (editor.hwnd) editor.destroyWindow();
    pumpOwnRounds();
    // The page lets go of the track it showed before the list deletes it,
    // as the program's own deletions do; it would lay out the freed
    // track's selection when it opens again.
    if (shown) page().forgetTrack(shown);
    state.tracks.clear();
    state.clearTrack();
    suToneTrack* sound = state.tracks.addSound();
    ASSERT_NE(nullptr, sound);
    shown = sound;
    sound->createSilence(100, 44100.0, 2);
    editor.sound = c.tone;
    open(sound);
    EXPECT_EQ(c.frames, sound->audio.frameCount) << c.frames;
    EXPECT_DOUBLE_EQ(44100.0, sound->audio.sampleRate);
    double loudest = 0.0;
    for (int32_t i = 0; i < sound->audio.frameCount; ++i) loudest = std::max(loudest, std::fabs(sound->audio.readSample(i)));
    EXPECT_EQ(c.sounds, loudest > 0.05) << loudest;
    EXPECT_EQ(sound->audio.frameCount, sound->working.frameCount);
  }
  editor.destroyWindow();
  editor.sound = nullptr;
}

TEST_F(TrackPlay, ASoundStateOfTwoSettlesToZero) {
  const struct {
    uint8_t before, after;
  } cases[] = {{0, 0}, {1, 1}, {2, 0}};
  for (const auto& c : cases) {
    state.setSoundState(c.before);
    editor.page.state = &state;
    EXPECT_TRUE(page().settleSoundState());
    EXPECT_EQ(c.after, state.soundState()) << (int)c.before;
  }
}

}  // namespace tonetrackplay

