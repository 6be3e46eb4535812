#pragma once
// The bracket settings panel "括弧の設定": a modeless tool window over the
// main window that edits the score's bracket list in place. The main window
// holds the one panel, sets it up with the score's list and opens it; the
// grid and fields that edit the brackets come with the panel's own work.
// Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"

class qocBracketList;

class qocGuiwBr : public guiWinTool {
public:
  qocGuiwBr();
  ~qocGuiwBr() override;
  // 400 x 250; true.
  bool preferredSize(int& width, int& height) override;

  // The panel style (none: the panel's own colours) and the list it edits
  // (the score's, not owned); the modified flag is cleared. False without a
  // list: there is nothing to edit.
  virtual bool setup(qoColorSet* style, qocBracketList* list);
  // Nothing while there is no window; otherwise the modified flag is
  // cleared and the panel redrawn from the list. True.
  virtual bool reload();
  virtual bool isModified() const;
  // A list is set and the modified flag is set.
  virtual bool hasChanges() const;
  // With changes the document is marked modified; the window goes when
  // there is one, the object and its list stay. True.
  virtual bool close();

  qocBracketList* brackets;  // not owned
  unsigned char modified;    // set by every applied change
  qoColorSet colours;        // the look without a style
};
