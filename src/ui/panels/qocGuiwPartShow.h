#pragma once
// The part display panel "ﾊﾟｰﾄ表示の設定": a modeless tool window over the
// main window that shows which parts the score shows. The main window
// holds the one panel, opens it on the score and reloads it when the parts
// change; the grid of parts comes with the panel's own work. Interface
// thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"

class qocScore;

class qocGuiwPartShow : public guiWinTool {
public:
  qocGuiwPartShow();
  ~qocGuiwPartShow() override;
  // 440 x 400; true.
  bool preferredSize(int& width, int& height) override;

  // The style (none: the panel's own colours) and the score (not owned);
  // the modified flag is cleared. False without a score. The caller then
  // shows the panel (guiWinTool::open).
  virtual bool open(qoColorSet* style, qocScore* document);
  using guiWinTool::open;
  // Only with a window: the modified flag is cleared and the panel redrawn
  // from the score. True.
  virtual bool reload();
  // A modified panel marks the document modified; the focus goes back to
  // the owner and the window goes; the score stays bound. True.
  virtual bool close();
  virtual bool isModified() const;

  qocScore* score;         // not owned
  unsigned char modified;  // set by every change of a part's display
  qoColorSet colours;      // the look without a style
};
