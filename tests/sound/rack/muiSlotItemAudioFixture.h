#pragma once
// The rack's audio items on the fake wave device under a scripted sound
// settings dialog, for either direction: OutDirection and InDirection pick
// the rack's item, its choice list, its running mark and the fake's
// devices (two of the item's direction, none of the other).
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

#include "../../audio/waveFakeDevice.h"
#include "../../base/core/qoTestClock.h"
#include "muiSlotItemAudioIn.h"
#include "muiSlotItemAudioOut.h"
#include "suRack.h"
#include "suRackAudioHost.h"
#include "waveWinSetting.h"

namespace muiSlotItemAudioTest {

// The scripted person: picks a buffer entry (or none) and presses a
// button; remembers the caption and how often it was asked.
inline int bufferEntry = -1;
inline int button = IDOK;
inline int asked = 0;
inline std::string caption;
// Run while the dialog is up, before the person answers.
inline std::function<void()> duringDialog;

inline int answer(qoWinDialog* dialog) {
  waveWinSetting* d = static_cast<waveWinSetting*>(dialog);
  ++asked;
  if (duringDialog) duringDialog();
  char text[256] = {0};
  GetWindowTextA(d->hwnd, text, sizeof text);
  caption = text;
  if (bufferEntry >= 0) d->bufferCombo.select(bufferEntry);
  return button;
}

struct OutDirection {
  typedef muiSlotItemAudioOut Item;
  static constexpr int outs = 2, ins = 0;
  static constexpr const char* itemName = "muiSlotItemAudioOut";
  static constexpr const char* firstDevice = "Fake Out 1";
  static constexpr const char* secondDevice = "Fake Out 2";
  static constexpr int listCommand = 508, settingsCommand = 510;
  static Item& item(suRack& rack) { return rack.audioOutput; }
  static muiAudioChoiceList& choices(suRack& rack) { return rack.audioOutChoices; }
  static std::atomic<bool>& running(suRack& rack) { return rack.audioOutRunning; }
};

struct InDirection {
  typedef muiSlotItemAudioIn Item;
  static constexpr int outs = 0, ins = 2;
  static constexpr const char* itemName = "muiSlotItemAudioIn";
  static constexpr const char* firstDevice = "Fake In 1";
  static constexpr const char* secondDevice = "Fake In 2";
  static constexpr int listCommand = 509, settingsCommand = 511;
  static Item& item(suRack& rack) { return rack.audioInput; }
  static muiAudioChoiceList& choices(suRack& rack) { return rack.audioInChoices; }
  static std::atomic<bool>& running(suRack& rack) { return rack.audioInRunning; }
};

template <class Direction>
struct Fixture {
  qoTestClock clock;
  waveFakeDevice wave{Direction::outs, Direction::ins};
  suRackAudioHost host;
  suRack rack;
  qoWinDialogAnswerFn before;
  Fixture() {
    qoTestClock::tickEachRead(1);
    host.opens = [this] { return wave.count("open"); };
    Direction::choices(rack).rebuild();
    before = qoWinDialogAnswerInstall(&answer);
    bufferEntry = -1;
    button = IDOK;
    asked = 0;
    caption.clear();
    duringDialog = nullptr;
  }
  ~Fixture() {
    duringDialog = nullptr;
    item().closeDevice();
    qoWinDialogAnswerInstall(before);
    qoTestClock::tickEachRead(0);
  }
  typename Direction::Item& item() { return Direction::item(rack); }
  // The item's record becomes the rack's choice at that position.
  void bind(int choice) { item().record.assign(*Direction::choices(rack).at(choice)); }
};

}  // namespace muiSlotItemAudioTest
