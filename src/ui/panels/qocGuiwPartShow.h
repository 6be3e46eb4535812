#pragma once
// The part display panel "ﾊﾟｰﾄ表示の設定": a modeless tool window over the
// main window that lists the parts after the conductor part, where the
// user switches their display and printing, edits names, abbreviations
// and groups. Every change goes straight into the part, the score is laid
// out again and the document is marked modified at once, so that a save
// question asked while the panel is open knows of it. The main window
// holds the one panel, opens it on the score and reloads it when the parts
// change. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlType3.h"
#include "qocGuiwPartShowGrid.h"

class qocPart;
class qocScore;

class qocGuiwPartShow : public guiWinTool {
public:
  static constexpr int kClose = 5488;
  static constexpr int kGrid = qocGuiwPartShowGrid::kGridId;
  static constexpr int kGroup = qocGuiwPartShowGrid::kGroupId;

  qocGuiwPartShow();
  ~qocGuiwPartShow() override;
  // 440 x 400; true.
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  int controlsWheel(int steps) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // The close box closes as close does.
  bool closeWindow() override;

  // The style (none: the panel's own colours) and the score (not owned);
  // the modified flag is cleared, the controls set up, the rows loaded and
  // part 1 selected. False without a score. The caller then shows the
  // panel (guiWinTool::open).
  virtual bool open(qoColorSet* style, qocScore* document);
  using guiWinTool::open;
  // Only with a window: the modified flag is cleared, the rows loaded
  // again, part 1 selected and the panel redrawn. True.
  virtual bool reload();
  // The document is marked modified when a change was made; the focus
  // goes back to the owner and the window goes; the score stays bound.
  // True.
  virtual bool close();
  virtual bool isModified() const;
  // A score is bound and a change was made.
  virtual bool isBoundAndModified() const;
  virtual qocPart* selectedPart();
  // After a part changed: the part's views refreshed, the flag and the
  // document's mark set, the score laid out and redrawn. True.
  virtual bool partChanged();

  qocScore* score;         // not owned
  unsigned char modified;  // set by every change of a part
  qoColorSet colours;      // the look without a style
  qocGuiwPartShowGrid grid;
  qoCtrlType3 closeButton;
};
