// The wave list window as the audio instrument editor opens and binds it:
// the preview it plays stops before the editor hands the variation's waves
// to the workstation's queue.
#include <gtest/gtest.h>
#include <windows.h>

#include "../controls/suControlTestUtil.h"
#include "../suListWindowOwner.h"
#include "muiMain.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "suGuiwEdAudio.h"
#include "suGuiwWaves.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suSampleVoice.h"
#include "suWaveItem.h"
#include "suWs.h"
#include "waveOpContext.h"

namespace waveseditor {

// The constructor installs this object as the current muiMain and keeps the one it replaced, which
// the destructor puts back. Nested hosts must therefore end in reverse order of creation. The main
// pointer is borrowed, and mainWindow() returns null until the test sets it.
class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
  muiMain* before = nullptr;
};

// Answers yes at once, so a confirmation sent through the installed hook cannot block the test
// waiting for a user.
int sayYes(HWND__*, const char*, const char*, unsigned) { return IDYES; }

TEST(suGuiwWavesEditor, ClearingTheSoundDataStopsThePreviewFirst) {
  qoWinDeleteQueue::create();
  const qoMessageBoxFn boxBefore = qoMessageBoxInstall(&sayYes);
  {
    // Locals in this block die in reverse order: the editor goes before the document, workstation
    // and owner it was attached to, and all of them go before the delete queue is destroyed.
    suListWindowTest::Owner owner;
    Host host;
    host.main = &owner;
    suWs ws;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 32);
    suContentInstFile doc;
    doc.header.kind = suPresetStore::kindWork;
    doc.header.name = "Piano";
    suInstContent* variation = new suInstContent();
    variation->name = "A";
    variation->newKeyMap();
    ASSERT_NE(doc.contents.append(variation), nullptr);
    suWaveItem* wave = new suWaveItem();
    waveOpContext ctx;
    ASSERT_TRUE(wave->setup(ctx, "Wave01", 44100.0));
    variation->waves.append(wave);
    suGuiwEdAudio editor;
    // The editor lives on the stack, so destroying its window must not delete it.
    editor.deleteOnDestroy = false;
    ASSERT_TRUE(editor.attach(&owner, &ws, &doc));
    ASSERT_TRUE(editor.open(owner));
    ASSERT_TRUE(editor.openWaveList());
    sucontrols::pumpRounds();
    suGuiwWaves& list = editor.waveList();
    ASSERT_EQ(wave, list.currentWave());
    ASSERT_TRUE(list.startPlay());
    // Keep the pointer now: after the clear previewVoice() returns null, yet the voice's own state
    // still has to be checked.
    suSampleVoice* voice = list.previewVoice();
    ASSERT_NE(nullptr, voice);
    EXPECT_TRUE(editor.clearSoundData(&editor));
    EXPECT_EQ(0, variation->waves.count());
    EXPECT_EQ(nullptr, list.previewVoice());
    EXPECT_EQ(nullptr, list.currentWave());
    // Stopped while the set still holds it: no block mixes it again.
    EXPECT_EQ(1, voice->removeMark.load());
    EXPECT_FALSE(voice->playing);
    // The voice's fields are read before this call, because rendering one block drops the marked
    // voice and takes the count to 0.
    ws.render(nullptr, 32, 7, 0);
    EXPECT_EQ(0, ws.voices.count());
    // Close a still open window while the objects it was opened on exist.
    if (editor.hwnd) editor.destroyWindow();
    sucontrols::pumpRounds();
  }
  qoMessageBoxInstall(boxBefore);
  qoWinDeleteQueue::destroy();
}

}  // namespace waveseditor
