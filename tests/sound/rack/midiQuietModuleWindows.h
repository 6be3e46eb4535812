#pragma once
// Module windows for tests that watch only some calls: every window
// operation succeeds and no instrument list is ever open.

#include "midiModuleWindows.h"

class midiQuietModuleWindows : public midiModuleWindows {
public:
  bool openSystemWindow(midiModule*) override { return true; }
  bool closeSystemWindow(midiModule*) override { return true; }
  bool openChannelWindow(midiModule*, int, int) override { return true; }
  bool closeChannelWindow(midiModule*, int, int) override { return true; }
  bool closeChannelWindows(midiModule*) override { return true; }
  bool openInstrumentList(midiModule*, int, int) override { return true; }
  bool closeInstrumentList(midiModule*) override { return true; }
  bool isInstrumentListOpen(const midiModule*) override { return false; }
  bool refreshChannelWindows(midiModule*) override { return true; }
  bool refreshChannel(midiModule*, int, int) override { return true; }
  bool notifyChannelWindows(midiModule*, int) override { return true; }
};
