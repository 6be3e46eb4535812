#pragma once
// The drum list panel of a drum part ("ドラム譜の設定"): a floating tool
// window over the main window, embedded in the part it edits. Binding and
// opening are here; the drum rows and the pad grid are drawn by the
// panel's later pages.

#include "guiWinTool.h"
#include "qoColorSet.h"

class qoaMain;
class qocPart;

class qocGuiwDrumList : public guiWinTool {
public:
  qocGuiwDrumList();
  ~qocGuiwDrumList() override;
  // The content size of the panel; true.
  bool preferredSize(int& width, int& height) override;

  // The part whose drums the panel edits (none unbinds). True.
  virtual bool bindPart(qocPart* part);
  // The application object whose panel state the panel follows. True.
  virtual bool bindState(qoaMain* app);
  // Opens over the owner (the main window); false without an owner or when
  // the window cannot be made.
  virtual bool openUnder(qoWin* owner);
  virtual bool isOpen() const;
  // Redraws an open panel; true.
  virtual bool refreshPanel();
  // Whether the panel shows its pad grid (the drums as playable pads).
  virtual bool padsShown() const;

  qocPart* part;  // not owned
  qoaMain* app;   // not owned
  qoColorSet colours;
  bool showPads;
};
