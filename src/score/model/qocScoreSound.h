#pragma once
// What the score document asks of the sound side and of playback, which
// live above it: stopping what plays before the document is emptied or
// replaced, and showing what a score file brought. The application installs the implementation; with none
// installed nothing happens.

#include "qoInstalled.h"

class qocScore;

class qocScoreSound : public qoInstalled<qocScoreSound> {
public:
  virtual ~qocScoreSound() = default;
  // The built-in sound source stops what it plays. True.
  virtual bool stopSound() = 0;
  // It drops what it keeps per part. True.
  virtual bool dropPartState() = 0;
  // After the document was emptied: it releases its per-document data.
  // True.
  virtual bool releaseDocumentData() = 0;
  // Playback stops and the transport returns to the start. True.
  virtual bool stopPlayback() = 0;
  // Before the score's parts and sound settings are deleted or replaced:
  // when the performance was built from this score, playback stops and the
  // timeline builder forgets its performers and timeline, which point into
  // them. True.
  virtual bool releasePerformance(qocScore* score) = 0;
  // After a score file was read: the main window's sound panels reload
  // what the file brought and redraw. True.
  virtual bool refreshSoundPanels() = 0;
};
