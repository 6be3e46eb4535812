#pragma once
// The toolbox: the main window's right side panel (switch 7), a control
// frame in which the transposition tools show their controls, followed by
// one group of the toolbox's own. Interface thread only.

#include "qoFrameGroup.h"
#include "qoWinCtrFrame.h"

class qowToolbox : public qoWinCtrFrame {
public:
  // Kind of the toolbox's own group, which follows the tools' panels.
  enum { kOwnGroupKind = 8 };

  qowToolbox();
  ~qowToolbox() override;
  // The base's creation, then the drop-down list takes its row mark from
  // the interface bitmap store (loaded by then).
  bool onCreate() override;
  // The tool object's groups first, then the toolbox's own group. True.
  bool fillGroups(qoFrameBuilder* fill) override;
  // The control frame's content width for a visible height; 0 before the
  // tools have built their controls.
  virtual int preferredWidth(int height);
  // The hint of the group at that index: a tool panel's tooltip, another
  // group's title. False, the text untouched, outside the groups.
  virtual bool entryText(int index, qoStr& text);

  qoFrameGroup ownGroup;  // kind 8; never deleted by the frame
};
