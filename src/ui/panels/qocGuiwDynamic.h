#pragma once
// The dynamics settings panel "強弱の設定": a modeless tool window over the
// main window that edits a copy of a dynamics definition, the score's
// common one or one part's own, which reaches the score only when applied.
// The main window holds the one panel; the curve and the count controls
// come with the panel's own work. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qocDynamicsDef.h"

class qocPart;

class qocGuiwDynamic : public guiWinTool {
public:
  qocGuiwDynamic();
  ~qocGuiwDynamic() override;
  // 500 x 400; true.
  bool preferredSize(int& width, int& height) override;

  // The style (none: the panel's own colours) and the part whose own
  // definition it edits (none: the score's common definition), then load.
  // False when there is no definition to edit (no score for the common
  // one, a part without its own); the panel is left as it was.
  virtual bool setup(qoColorSet* style, qocPart* editedPart);
  // The working and the saved copy become copies of the edited definition;
  // false without one.
  virtual bool load();
  // The working copy differs from the saved one.
  virtual bool isModified() const;
  // Unapplied edits are dropped: the working copy takes the saved one.
  // True.
  virtual bool revert();
  // Destroys the window when there is one. True.
  virtual bool close();
  // The definition the panel edits: the part's own or the score's common
  // one; none before a setup or when it has gone.
  virtual qocDynamicsDef* editedDefinition();

  qocPart* part;           // not owned; none for the common definition
  bool set;                // a setup succeeded
  qocDynamicsDef working;  // what the controls change
  qocDynamicsDef saved;    // as loaded or last applied
  qoColorSet colours;      // the look without a style
};
