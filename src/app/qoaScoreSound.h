#pragma once
// The application's side of what the score document asks of the sound side
// and of playback before it is emptied or replaced. Member of the
// application object, which installs it; interface thread only.

#include "qocScoreSound.h"

class qoaScoreSound : public qocScoreSound {
public:
  // Nothing yet: the built-in source's workstation offers no stop, part
  // reset or per-document release to call. True.
  bool stopSound() override;
  bool dropPartState() override;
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
