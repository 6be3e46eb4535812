#pragma once
// The bracket settings panel "括弧の設定": a modeless tool window over the
// main window that edits the score's bracket list in place. Every applied
// change sorts the list, lays the score out again, redraws it and marks
// the document modified at once, so that a save question never misses an
// edit made while the panel is open. The main window holds the one panel,
// sets it up with the score's list and opens it. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "qocGuiwBrGrid.h"

class qocBracket;
class qocBracketList;

class qocGuiwBr : public guiWinTool {
public:
  // Command numbers of the controls.
  static constexpr int kClose = 5478;
  static constexpr int kGrid = 5479;
  static constexpr int kKind = 5480;
  static constexpr int kText = 5481;
  static constexpr int kAbbreviation = 5482;
  static constexpr int kStartPart = 5483;
  static constexpr int kEndPart = 5484;
  static constexpr int kBarLines = 5485;
  static constexpr int kAdd = 5486;
  static constexpr int kDelete = 5487;

  qocGuiwBr();
  ~qocGuiwBr() override;
  // 400 x 250; true.
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  // The grid, then the button strip, then the window's drags.
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // Not used: nothing is taken.
  int controlsWheel(int steps) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // The close box closes as close does.
  bool closeWindow() override;

  // The panel style (none: the panel's own colours) and the list it edits
  // (the score's, not owned); the modified flag is cleared, the controls
  // set up, the part choices filled, the first bracket selected. False
  // without a list: there is nothing to edit.
  virtual bool setup(qoColorSet* style, qocBracketList* list);
  // Nothing while there is no window; otherwise the modified flag is
  // cleared and the panel shown afresh from the list. True.
  virtual bool reload();
  virtual bool isModified() const;
  // A list is set and the modified flag is set.
  virtual bool hasChanges() const;
  // The bracket of the grid's selected row; none.
  virtual qocBracket* selectedBracket();
  // After a change: the flag and the document's mark set, the list sorted
  // with the selection kept, the score laid out and redrawn, the values
  // shown. True.
  virtual bool apply();
  // A new brace "新規" over the part the score suggests after the selected
  // bracket, selected and applied.
  virtual bool addBracket();
  // The bracket of the row, after the question; declining keeps it.
  virtual bool deleteBracket(int row);
  // The controls show the selected bracket.
  virtual bool refreshValues();
  virtual bool updateEnabled();
  // One entry "%d.%s" per part from 1 (the conductor part is not offered)
  // in both part selectors.
  virtual bool fillPartChoices();
  // With changes the document is marked modified; the window goes when
  // there is one, the object and its list stay. True.
  virtual bool close();

  qocBracketList* brackets;  // not owned
  unsigned char modified;    // set by every applied change
  qoColorSet colours;        // the look without a style

  qocGuiwBrGrid grid;
  qoCtrlType16 strip;
  qoCtrlType1 kindLabel;
  qoCtrlType7 kindField;
  qoWinDropList kindList;
  qoCtrlType1 textLabel;
  qoCtrlType20 textField;
  qoCtrlType1 abbreviationLabel;
  qoCtrlType20 abbreviationField;
  qoCtrlType1 startLabel;
  qoCtrlType7 startField;
  qoWinDropList startList;
  qoCtrlType1 endLabel;
  qoCtrlType7 endField;
  qoWinDropList endList;
  qoCtrlType24 barLinesBox;
  qoCtrlType1 barLinesLabel;
  qoCtrlType3 closeButton;

private:
  // The selector's list of a command, or none.
  qoWinDropList* listOf(int command);
};
