#pragma once
// The variation panel of a normal part ("バリエーションの設定"): a floating
// tool window over the main window, kept by the part it edits (made through
// qocGuiwPartPanels). Binding and opening are here; the rows of the
// variation list are drawn by the panel's later pages.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qocPartPanel.h"

class qoaMain;

class qocGuiwVarList : public guiWinTool, public qocPartPanel {
public:
  qocGuiwVarList();
  ~qocGuiwVarList() override;
  // The content size of the panel; true.
  bool preferredSize(int& width, int& height) override;

  // The part whose variations the panel edits (none unbinds). True.
  bool bindPart(qocPart* part) override;
  // The application object whose panel state the panel follows. True.
  virtual bool bindState(qoaMain* app);
  // Opens over the owner (the main window); false without an owner or when
  // the window cannot be made.
  bool openUnder(qoWin* owner) override;
  bool isOpen() const override;
  // Redraws an open panel; true.
  bool refreshPanel() override;

  qocPart* part;  // not owned
  qoaMain* app;   // not owned
  qoColorSet colours;
};
