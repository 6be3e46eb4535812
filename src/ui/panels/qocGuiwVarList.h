#pragma once
// The variation panel of a normal part ("バリエーションの設定"): a floating
// tool window over the main window, embedded in the part it edits. Binding
// and opening are here; the rows of the variation list are drawn by the
// panel's later pages.

#include "guiWinTool.h"
#include "qoColorSet.h"

class qoaMain;
class qocPart;

class qocGuiwVarList : public guiWinTool {
public:
  qocGuiwVarList();
  ~qocGuiwVarList() override;
  // The content size of the panel; true.
  bool preferredSize(int& width, int& height) override;

  // The part whose variations the panel edits (none unbinds). True.
  virtual bool bindPart(qocPart* part);
  // The application object whose panel state the panel follows. True.
  virtual bool bindState(qoaMain* app);
  // Opens over the owner (the main window); false without an owner or when
  // the window cannot be made.
  virtual bool openUnder(qoWin* owner);
  virtual bool isOpen() const;
  // Redraws an open panel; true.
  virtual bool refreshPanel();

  qocPart* part;  // not owned
  qoaMain* app;   // not owned
  qoColorSet colours;
};
