#pragma once
// The application's side of what the score document asks of the sound side
// and of playback before it is emptied or replaced. Member of the
// application object, which installs it; interface thread only.

#include "qocScoreSound.h"

class qoaScoreSound : public qocScoreSound {
public:
  // The main window's two sounding resets (MIDI modules silenced, the
  // built-in source's players reset, the keyboard's held keys let go); the
  // rack's alone without a window. True.
  bool stopSound() override;
  // The workstation drops the timed events and note messages waiting for
  // their blocks. True.
  bool dropPartState() override;
  // The workstation closes the factory instruments nothing plays from any
  // more. True.
  bool releaseDocumentData() override;
  // qoaMain::stopPlayback; true without the application object.
  bool stopPlayback() override;
  // qoaMain::releasePerformance when the timeline builder's performers
  // were made from the score (a score made and dropped by the way leaves
  // the performance alone). True.
  bool releasePerformance(qocScore* score) override;
  // The main window's instrument list rebuilds its rows; nothing without a
  // window. True.
  bool refreshSoundPanels() override;
};
