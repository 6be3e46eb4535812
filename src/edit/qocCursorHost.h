#pragma once
// What the input cursor asks of the program above it: the lyrics settings
// panel and the listeners of the held MIDI notes. The application object
// installs it; without one the cursor does without.

#include "qoInstalled.h"

class qocCursor;
class qocPart;
class qocPartBar;
class qocScorePositionBase;

class qocCursorHost : public qoInstalled<qocCursorHost> {
public:
  virtual ~qocCursorHost() = default;
  // Whether the lyrics settings panel is shown.
  virtual bool lyricPanelShown() = 0;
  // The panel lets go of the entry it opened last. True.
  virtual bool releaseLyric() = 0;
  // The panel opens the entry of the part's bar and shows itself. True.
  virtual bool openLyric(qocPart* part, qocPartBar* bar, qocScorePositionBase* entry) = 0;
  // The held notes changed: the MIDI-entry listener is told and the main
  // window redrawn. Interface thread. True.
  virtual bool heldNotesChanged(qocCursor* cursor) = 0;
};
