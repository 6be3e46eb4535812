#pragma once
// The drum list panel of a drum part ("ドラム譜の設定"): a floating tool
// window over the main window, kept by the part it edits (made through
// qocGuiwPartPanels). Binding and opening are here; the drum rows and the
// pad grid are drawn by the panel's later pages.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qocPartPanel.h"

class qoaMain;

class qocGuiwDrumList : public guiWinTool, public qocPartPanel {
public:
  qocGuiwDrumList();
  ~qocGuiwDrumList() override;
  // The content size of the panel; true.
  bool preferredSize(int& width, int& height) override;

  // The part whose drums the panel edits (none unbinds). True.
  bool bindPart(qocPart* part) override;
  // The application object whose panel state the panel follows. True.
  virtual bool bindState(qoaMain* app);
  // Opens over the owner (the main window); false without an owner or when
  // the window cannot be made.
  bool openUnder(qoWin* owner) override;
  bool isOpen() const override;
  // Redraws an open panel; true.
  bool refreshPanel() override;
  // Whether the panel shows its pad grid (the drums as playable pads).
  bool padsShown() const override;

  qocPart* part;  // not owned
  qoaMain* app;   // not owned
  qoColorSet colours;
  bool showPads;
};
