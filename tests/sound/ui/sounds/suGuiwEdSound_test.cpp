// Sound editor windows through real windows: one per synthesised sound,
// opened from the editor's window set over the main window, titled by the
// instrument and the key, playing a private preview that joins the
// workstation's players only while the window lives.
#include "suGuiwEdSound.h"

#include "qoValueText.h"
#include "suGuiwModelGrid.h"
#include "suGuiwSoundWindowsTestKit.h"
#include "suGuiwToneFormant.h"
#include "suGuiwToneHarmonics.h"
#include "suGuiwToneLayers.h"
#include "suEventQueue.h"
#include "suVqsInst.h"

namespace sndwinwindows {

using sndwin::SoundWindows;
using StandInEditorForOther = sndwin::StandInEditor;

TEST_F(SoundWindows, OnlyASynthesisedSoundGetsAWindow) {
  const struct {
    int kind;
    bool window;
  } cases[] = {{1, false}, {3, false}, {2, true}};
  for (const auto& c : cases) {
    suKeyNode* sound = newSound(c.kind);
    ASSERT_NE(nullptr, sound) << c.kind;
    suGuiwEdSound* window = editor.sounds.open(&editor, &content, sound, 60);
    EXPECT_EQ(c.window, window != nullptr) << c.kind;
    EXPECT_EQ(c.window ? 1 : 0, editor.sounds.count()) << c.kind;
    if (window) {
      EXPECT_TRUE(IsWindow(window->hwnd));
      EXPECT_EQ(window, editor.sounds.find(sound));
      EXPECT_EQ(&editor, window->owner());
      EXPECT_EQ(&ws, window->ws);
      EXPECT_EQ(&doc, window->instrument);
      EXPECT_EQ(60, window->key);
    }
  }
  EXPECT_EQ(nullptr, editor.sounds.open(&editor, &content, nullptr, 60));
  EXPECT_EQ(1, editor.sounds.count());
}

TEST_F(SoundWindows, ASecondOpenActivatesTheSameWindowRestoringItWhenMinimised) {
  for (bool minimised : {false, true}) {
    suKeyNode* sound = newSound(2);
    suGuiwEdSound* window = editor.sounds.open(&editor, &content, sound, 60);
    ASSERT_NE(nullptr, window) << minimised;
    const int windows = editor.sounds.count();
    const int players = ws.participants.size();
    if (minimised) ShowWindow(window->hwnd, SW_MINIMIZE);
    SetActiveWindow(owner.hwnd);
    sucontrols::pumpRounds();
    ASSERT_EQ(minimised, IsIconic(window->hwnd) != FALSE);
    ASSERT_NE(window->hwnd, GetActiveWindow()) << minimised;
    EXPECT_EQ(window, editor.sounds.open(&editor, &content, sound, 72)) << minimised;
    EXPECT_FALSE(IsIconic(window->hwnd)) << minimised;
    EXPECT_EQ(window->hwnd, GetActiveWindow()) << minimised;
    EXPECT_EQ(windows, editor.sounds.count()) << minimised;
    EXPECT_EQ(60, window->key) << minimised;  // the open window is not set up again
    EXPECT_EQ(players, ws.participants.size()) << minimised;
  }
}

// The title is the instrument's name, the key's note-number text and the
// window's name; both separators show also for an unnamed instrument. The
// note-number text keeps the octave's place as a space below key 12.
TEST_F(SoundWindows, TheTitleIsTheNameTheKeyAndTheWindowsName) {
  const struct {
    const char* name;
    int key;
    const char* title;
  } cases[] = {{"Bell", 69, "Bell - 069:A4 - サウンドエディタ"},
               {"Bell", 0, "Bell - 000:C - サウンドエディタ"},
               {"Bell", 127, "Bell - 127:G9 - サウンドエディタ"},
               {"Bell", 61, "Bell - 061:C4# - サウンドエディタ"},
               {"", 60, " - 060:C4 - サウンドエディタ"}};
  for (const auto& c : cases) {
    doc.header.name = c.name;
    suGuiwEdSound* window = editor.sounds.open(&editor, &content, newSound(2), c.key);
    ASSERT_NE(nullptr, window) << c.title;
    EXPECT_STREQ(c.title, titleOf(*window).text());
  }
  // Every window follows a renamed instrument.
  doc.header.name = "Organ";
  ASSERT_TRUE(editor.sounds.retitleAll());
  EXPECT_STREQ("Organ - 069:A4 - サウンドエディタ", titleOf(*editor.sounds.at(0)).text());
  EXPECT_STREQ("Organ - 127:G9 - サウンドエディタ", titleOf(*editor.sounds.at(2)).text());
}

// The window is owned by the main window and opens with a client area of
// 1170 x 580.
TEST_F(SoundWindows, TheWindowOpensOverTheMainWindowAt1170By580) {
  suGuiwEdSound* window = editor.sounds.open(&editor, &content, newSound(2), 60);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(owner.hwnd, GetWindow(window->hwnd, GW_OWNER));
  RECT client;
  ASSERT_TRUE(GetClientRect(window->hwnd, &client));
  EXPECT_EQ(1170, client.right);
  EXPECT_EQ(580, client.bottom);
  EXPECT_TRUE(window->isOpen());
}

// An edit in the window marks the instrument and has the host show its
// sounds again; before its set-up the window has no instrument to mark.
TEST_F(SoundWindows, MarkChangedMarksTheInstrumentAndTheHostRefreshes) {
  suGuiwEdSound unbound;
  EXPECT_FALSE(unbound.markChanged(true));
  EXPECT_TRUE(host.changed.empty());
  suGuiwEdSound* window = editor.sounds.open(&editor, &content, newSound(2), 60);
  ASSERT_NE(nullptr, window);
  ASSERT_EQ(0, doc.modified);
  EXPECT_TRUE(window->markChanged(true));
  EXPECT_EQ(1, doc.modified);
  EXPECT_EQ(std::vector<suInstFile*>({&doc}), host.changed);
}

// Without a main window the creation fails: the set keeps nothing and the
// preview the setup made join has left the workstation's players again.
TEST_F(SoundWindows, AFailedCreationKeepsNothing) {
  host.main = nullptr;
  suKeyNode* sound = newSound(2);
  EXPECT_EQ(nullptr, editor.sounds.open(&editor, &content, sound, 60));
  EXPECT_EQ(0, editor.sounds.count());
  EXPECT_EQ(nullptr, editor.sounds.find(sound));
  EXPECT_EQ(0, ws.participants.size());
  // The next request, with a main window, makes a window afresh.
  host.main = &owner;
  suGuiwEdSound* window = editor.sounds.open(&editor, &content, sound, 60);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(1, editor.sounds.count());
  EXPECT_EQ(1, ws.participants.size());
}

TEST_F(SoundWindows, ThePreviewPlaysTheDocumentOnlyWhileTheWindowLives) {
  suKeyNode* sound = newSound(2);
  suGuiwEdSound* window = editor.sounds.open(&editor, &content, sound, 60);
  ASSERT_NE(nullptr, window);
  ASSERT_EQ(1, ws.participants.size());
  EXPECT_EQ(&window->preview(), ws.participants.at(0));
  EXPECT_EQ(&doc, window->preview().instrument());
  EXPECT_EQ(&window->preview(), window->grid().source);
  EXPECT_EQ(suGuiwEdSound::kGridCommand, window->grid().id());

  ASSERT_TRUE(editor.sounds.close(sound));
  EXPECT_EQ(0, ws.participants.size());
  EXPECT_EQ(nullptr, window->grid().source);
  EXPECT_EQ(nullptr, window->preview().instrument());
  // The editor was asked once to let go of the sound's window; the window
  // waits for the deletion queue, which frees it.
  EXPECT_EQ(std::vector<void*>({sound}), editor.released);
  EXPECT_EQ(0, editor.sounds.count());
  EXPECT_TRUE(qoWinDeleteQueue::instance()->contains(window));
  freeClosed();
  EXPECT_FALSE(qoWinDeleteQueue::instance()->contains(window));
}

TEST_F(SoundWindows, ClosingBySoundOrContentClosesOnlyThoseWindows) {
  suInstContent other;
  suKeyNode* a = newSound(2);
  suKeyNode* b = newSound(2);
  suKeyNode* c = newSound(2);
  suGuiwEdSound* wa = editor.sounds.open(&editor, &content, a, 60);
  suGuiwEdSound* wb = editor.sounds.open(&editor, &content, b, 62);
  suGuiwEdSound* wc = editor.sounds.open(&editor, &other, c, 64);
  ASSERT_TRUE(wa && wb && wc);
  ASSERT_EQ(3, ws.participants.size());

  EXPECT_TRUE(editor.sounds.close(a));
  EXPECT_EQ(nullptr, editor.sounds.find(a));
  EXPECT_TRUE(IsWindow(wb->hwnd));
  EXPECT_TRUE(IsWindow(wc->hwnd));
  EXPECT_FALSE(editor.sounds.close(a));  // no window any more

  EXPECT_TRUE(editor.sounds.closeForContent(&content));
  EXPECT_EQ(nullptr, editor.sounds.find(b));
  EXPECT_EQ(wc, editor.sounds.find(c));
  EXPECT_TRUE(IsWindow(wc->hwnd));
  EXPECT_EQ(1, ws.participants.size());

  EXPECT_TRUE(editor.sounds.closeAll());
  EXPECT_EQ(0, editor.sounds.count());
  EXPECT_EQ(0, ws.participants.size());
  EXPECT_EQ(std::vector<void*>({a, b, c}), editor.released);
  EXPECT_EQ(nullptr, editor.sounds.detach(c));
}

// A sound editor that notes how often its opener had been told when the
// tool window's own destruction began.
class OrderedSoundEditor : public suGuiwEdSound {
public:
  bool onDestroying() override {
    sndwin::StandInEditor* editor = static_cast<sndwin::StandInEditor*>(owner());
    toldAtDestroying.push_back(editor ? static_cast<int>(editor->released.size()) : -1);
    return suGuiwEdSound::onDestroying();
  }
  std::vector<int> toldAtDestroying;
};

// Closed by the user, the window tells its opener exactly once, before the
// tool window's destruction; the object then waits for the deletion queue.
TEST_F(SoundWindows, ClosingTellsTheOpenerOnceBeforeTheToolWindowsDestruction) {
  suKeyNode* sound = newSound(2);
  // Held by the set for the sound before it opens, as the set's own are.
  OrderedSoundEditor* window = new OrderedSoundEditor;
  window->sound = static_cast<suMainKeyNode*>(sound);
  ASSERT_TRUE(editor.sounds.add(window));
  ASSERT_EQ(window, editor.sounds.open(&editor, &content, sound, 60));
  SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  sucontrols::pumpRounds();
  EXPECT_EQ(std::vector<void*>({sound}), editor.released);
  EXPECT_EQ(std::vector<int>({1}), window->toldAtDestroying);
  EXPECT_FALSE(window->isOpen());
  EXPECT_TRUE(qoWinDeleteQueue::instance()->contains(window));
  freeClosed();
  EXPECT_EQ(std::vector<void*>({sound}), editor.released);
}

// A window closed by the user (its own close) leaves the set through its
// editor, closing its sub-windows on the way.
TEST_F(SoundWindows, TheWindowsOwnCloseTakesItsSubWindowsAndLeavesTheSet) {
  suKeyNode* sound = newSound(2);
  suGuiwEdSound* window = editor.sounds.open(&editor, &content, sound, 60);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(window->harmonics().open(*window));
  ASSERT_TRUE(window->formant().open(*window));
  ASSERT_TRUE(IsWindow(window->harmonics().hwnd));
  SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  sucontrols::pumpRounds();
  EXPECT_EQ(nullptr, window->harmonics().hwnd);
  EXPECT_EQ(nullptr, window->formant().hwnd);
  EXPECT_EQ(nullptr, window->layers().sound);
  EXPECT_EQ(0, editor.sounds.count());
  EXPECT_EQ(0, ws.participants.size());
  EXPECT_EQ(std::vector<void*>({sound}), editor.released);
}

TEST_F(SoundWindows, TheLayerPaneTakesTheClientAreaAboveTheKeyboardStrip) {
  suKeyNode* sound = newSound(2);
  suGuiwEdSound* window = editor.sounds.open(&editor, &content, sound, 60);
  ASSERT_NE(nullptr, window);
  // The strip is as high as the keyboard wants to be.
  const int strip = window->grid().preferredHeight(nullptr);
  ASSERT_GT(strip, 0);
  EXPECT_EQ(strip, window->stripHeight());
  RECT client;
  GetClientRect(window->hwnd, &client);
  const int w = client.right, h = client.bottom;
  ASSERT_GT(h, strip);
  const qoRect& pane = window->layers().rect;
  const qoRect& grid = window->grid().rect;
  EXPECT_EQ(0, pane.x);
  EXPECT_EQ(0, pane.y);
  EXPECT_EQ(w, pane.width);
  EXPECT_EQ(h - strip, pane.height);
  EXPECT_EQ(0, grid.x);
  EXPECT_EQ(h - strip, grid.y);
  EXPECT_EQ(w, grid.width);
  EXPECT_EQ(strip, grid.height);
  // A resized window lays both out again.
  ASSERT_TRUE(window->moveResize(0, 0, 800, 400, true));
  sucontrols::pumpRounds();
  GetClientRect(window->hwnd, &client);
  EXPECT_EQ(client.bottom - strip, window->layers().rect.height);
  EXPECT_EQ(client.bottom - strip, window->grid().rect.y);
  EXPECT_EQ(client.right, window->grid().rect.width);
  // The pane is bound to the sound, its key and its content's lists.
  EXPECT_EQ(sound, window->layers().sound);
  EXPECT_EQ(60, window->layers().key);
  EXPECT_EQ(&content.waves, window->layers().waves);
  EXPECT_EQ(&content.effects, window->layers().effects);
  EXPECT_EQ(window, window->harmonics().editor);
  EXPECT_EQ(window, window->formant().editor);
  EXPECT_EQ(&ws, window->harmonics().ws);
  EXPECT_EQ(&ws, window->formant().ws);
}

TEST_F(SoundWindows, TheListRefusesNullAndAnswersNothingOutsideIt) {
  suGuiwWinSetSound set;
  EXPECT_FALSE(set.add(nullptr));
  EXPECT_FALSE(set.insertAt(0, nullptr));
  suGuiwEdSound* first = new suGuiwEdSound;
  suGuiwEdSound* second = new suGuiwEdSound;
  EXPECT_FALSE(set.insertAt(1, first));  // past the end
  ASSERT_TRUE(set.add(first));
  ASSERT_TRUE(set.insertAt(0, second));
  // A window held already would be deleted twice when the set goes.
  EXPECT_FALSE(set.add(first));
  EXPECT_FALSE(set.insertAt(0, second));
  EXPECT_EQ(2, set.count());
  EXPECT_EQ(second, set.at(0));
  EXPECT_EQ(first, set.at(1));
  EXPECT_EQ(nullptr, set.at(-1));
  EXPECT_EQ(nullptr, set.at(2));
  EXPECT_EQ(1, set.indexOf(first));
  EXPECT_EQ(-1, set.indexOf(nullptr));
  EXPECT_FALSE(set.removeAt(2));
  EXPECT_EQ(nullptr, set.find(nullptr));
  EXPECT_EQ(nullptr, set.detach(nullptr));
  EXPECT_FALSE(set.close(nullptr));
  // Objects whose windows never existed are deleted by the set.
  EXPECT_TRUE(set.remove(second));
  EXPECT_FALSE(set.remove(second));
  EXPECT_EQ(1, set.count());
}

// The preview leaves the workstation it joined, also when the window is
// given another workstation afterwards (by itself or by a second setup):
// a player left behind would be rendered after the window frees it. A
// second setup rebinds the preview to the new workstation only.
TEST_F(SoundWindows, ThePreviewLeavesTheWorkstationItJoined) {
  const struct {
    const char* how;
    bool setupAgain;
  } cases[] = {{"setWorkstation", false}, {"setup again", true}};
  for (const auto& c : cases) {
    suWs other;
    StandInEditorForOther second;
    second.attach(&owner, &other, &doc);
    suKeyNode* sound = newSound(2);
    suGuiwEdSound* window = editor.sounds.open(&editor, &content, sound, 60);
    ASSERT_NE(nullptr, window) << c.how;
    ASSERT_EQ(1, ws.participants.size()) << c.how;
    if (c.setupAgain) {
      ASSERT_TRUE(window->setup(&second, &content, window->sound, 62)) << c.how;
      EXPECT_EQ(0, ws.participants.size()) << c.how;
      ASSERT_EQ(1, other.participants.size()) << c.how;
      EXPECT_EQ(&window->preview(), other.participants.at(0)) << c.how;
      EXPECT_EQ(&doc, window->preview().instrument()) << c.how;
    } else {
      ASSERT_TRUE(window->setWorkstation(&other)) << c.how;
    }
    ASSERT_TRUE(editor.sounds.close(sound)) << c.how;
    EXPECT_EQ(0, ws.participants.size()) << c.how;
    EXPECT_EQ(0, other.participants.size()) << c.how;
    freeClosed();
  }
}

// A set that goes while its windows are open (its editor being taken
// apart) destroys them without reporting to the editor; their previews
// leave the workstation.
TEST_F(SoundWindows, ASetThatGoesDestroysItsOpenWindowsWithoutReportingBack) {
  HWND window = nullptr;
  {
    suGuiwWinSetSound set;
    suGuiwEdSound* opened = set.open(&editor, &content, newSound(2), 60);
    ASSERT_NE(nullptr, opened);
    window = opened->hwnd;
    ASSERT_EQ(1, ws.participants.size());
  }
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(editor.released.empty());
  EXPECT_EQ(0, ws.participants.size());
}

// A click on key 60 of the window's keyboard strip starts note 60 on the
// window's own preview player; the release ends it.
TEST_F(SoundWindows, AClickOnTheKeyboardStripPlaysThePreview) {
  suGuiwEdSound* window = editor.sounds.open(&editor, &content, newSound(2), 60);
  ASSERT_NE(nullptr, window);
  sucontrols::pumpRounds();
  suGuiwModelGrid& grid = window->grid();
  const int y = grid.rect.height - 10;  // low on a white key
  int x = -1;
  for (int at = 0; at < grid.rect.width && x < 0; ++at) {
    if (grid.keyAt(at, y) == 60) x = at;
  }
  ASSERT_GE(x, 0) << "key 60 is not on the strip";
  x += 4;
  ASSERT_EQ(60, grid.keyAt(x, y));
  suEventQueue& notes = window->preview().noteQueue();
  const int before = notes.count();
  const LPARAM at = MAKELPARAM(grid.rect.x + x, grid.rect.y + y);
  SendMessageA(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_EQ(before + 1, notes.count());
  SendMessageA(window->hwnd, WM_LBUTTONUP, 0, at);
  sucontrols::pumpRounds();
  EXPECT_EQ(before + 2, notes.count());
  EXPECT_FALSE(grid.isBusy());
}

}  // namespace sndwinwindows
