#pragma once
// A real sampler editor window over a voice-sampler document of a started
// workstation, with sounds of silence of given lengths (44100 Hz, 16-bit
// mono): what the audition and display tests share. The workstation's
// one-shot player is the real one; block() renders an output block, which
// deletes the sounds the editor told it to stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "../../../base/core/qoTestClock.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "suGuiwEdSamp.h"
#include "suGuiwTrackGrid.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suWs.h"
#include "waveOpContext.h"

namespace edsampaudio {

inline std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

class Host : public muiMain {
public:
  Host() { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
  muiMain* before = nullptr;
};

class SamplerWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, kFrames);
    doc.header.kind = suPresetStore::kindWork;
  }
  void TearDown() override {
    qoTestClock::advance(5000);
    if (editor) {
      if (editor->hwnd) editor->destroyWindow();
      sucontrols::pumpRounds();
      editor.reset();
    }
    block();  // the stopped sounds go
    owner.destroyWindow();
  }
  suPerfItem* addSound(const char* name, double seconds) {
    suPerfItem* sound = doc.items.append(new suPerfItem());
    if (!sound) return nullptr;
    sound->name = name;
    waveOpContext ctx;
    if (!sound->makeSilence(ctx, static_cast<int32_t>(seconds * 44100.0 + 0.5))) return nullptr;
    return sound;
  }
  // The editor bound to the document; shown unless asked not to; the
  // first sound current.
  void open(bool show = true, int kind = suGuiwEdSamp::samplerKindVoice) {
    editor.reset(new suGuiwEdSamp(kind));
    editor->deleteOnDestroy = false;  // the test owns it
    ASSERT_TRUE(editor->attach(&owner, &ws, &doc));
    ASSERT_TRUE(editor->attachSampleData(&doc.sweep, &doc.perfMode));
    if (show) {
      ASSERT_TRUE(editor->open(owner));
      sucontrols::pumpRounds();
    }
    if (doc.items.count() > 0) editor->trackGrid().select(0);
  }
  void block() {
    qoTestClock::advance(1);
    ws.render(nullptr, kFrames, 7, position);
    position += kFrames;
  }

  static constexpr int kFrames = 512;
  qoTestClock clock{300000};
  Host host;
  sucontrols::ToolOwner owner;
  suWs ws;
  suPerfInstFileKeyed doc;
  std::unique_ptr<suGuiwEdSamp> editor;
  int position = 0;
};

}  // namespace edsampaudio
