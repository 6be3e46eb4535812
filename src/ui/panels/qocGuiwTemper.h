#pragma once
// The temperament settings panel "音律の設定": a modeless tool window over
// the main window that edits a working copy of the score's temperament,
// which reaches the score only when applied. The main window holds the one
// panel; it asks it to settle unapplied edits before the score is replaced
// or the program ends, and the score files take the working copy through
// the main window. The chart and the preset controls come with the panel's
// own work. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qocTemper.h"

class qocGuiwTemper : public guiWinTool {
public:
  qocGuiwTemper();
  ~qocGuiwTemper() override;
  // 840 x 528; true.
  bool preferredSize(int& width, int& height) override;
  // A modified panel asks first (confirmApply); false keeps it open.
  bool closeWindow() override;

  // The style (none: the panel's own colours) and the score's temperament
  // (not owned), of which the working copy becomes a copy; not modified.
  // False without a temperament.
  virtual bool setup(qoColorSet* style, qocTemper* scoreTemperament);
  // The score's temperament takes the working copy and the document is
  // marked modified; no longer modified. False before a setup.
  virtual bool apply();
  // Unapplied edits are dropped: no longer modified, the score's
  // temperament untouched. True.
  virtual bool revert();
  // True at once when not modified; otherwise asks "音律の設定が変更されて
  // います。楽譜へ反映しますか？": Yes applies, No drops the edits (both
  // true), Cancel answers false and keeps them.
  virtual bool confirmApply();
  // revert, then the window goes without asking. True.
  virtual bool cancel();
  // Stores the flag and shows it in the title (" *" while modified). True.
  virtual bool setModified(bool flag);
  // The working copy to and from a temperament record. True.
  virtual bool copyWorkingTo(qocTemper& record) const;
  virtual bool copyWorkingFrom(const qocTemper& record);

  qocTemper* temperament;  // the score's; not owned
  qocTemper working;       // what the panel edits
  unsigned char modified;
  qoColorSet colours;      // the look without a style
};
