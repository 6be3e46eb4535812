#pragma once
// The settings panel a part opens over the main window: the variation panel
// of a normal part, the drum list of a drum part. The panels live above the
// score; parts make them through the maker the application installs at
// start-up.

#include "qoInstalled.h"

class qoWin;
class qocPart;

class qocPartPanel {
public:
  virtual ~qocPartPanel() = default;
  // The part whose settings the panel edits (none unbinds). True.
  virtual bool bindPart(qocPart* part) = 0;
  // False without an owner or when the window cannot be made.
  virtual bool openUnder(qoWin* owner) = 0;
  virtual bool isOpen() const = 0;
  // Redraws an open panel; true.
  virtual bool refreshPanel() = 0;
  // Whether a drum list shows its drums as playable pads.
  virtual bool padsShown() const { return false; }
};

class qocPartPanelMaker : public qoInstalled<qocPartPanelMaker> {
public:
  virtual ~qocPartPanelMaker() = default;
  // A new panel for a part kind (2 normal, 3 drum), the caller's to delete;
  // none for any other kind.
  virtual qocPartPanel* makePanel(int partKind) = 0;
};
