#pragma once
// The title settings dialog "タイトルの設定": a modal panel in which the
// user edits a working copy of a title block (the title row and the left,
// centre and right text rows). The print settings dialog owns one, opens
// it (open) over itself with its own block, and takes the working block
// over after OK, or at once when "反映" posts command 5456 to it. The row
// tabs, row and text settings, the text list and the presets come with the
// panel's own work; here the dialog holds the block and its three buttons.
// Interface thread only.

#include "qoColorSet.h"
#include "qoCtrlType3.h"
#include "qoStrList.h"
#include "qoWinDialogStd.h"
#include "qocTitleBlock.h"

class qocTitleRow;

class qocGuiwTitle : public qoWinDialogStd {
public:
  enum {
    kOkId = 5455,
    kApplyId = 5456,  // also the command posted to the owner
    kCancelId = 5457,
    kTitleTabId = 5460,
    kLeftTabId = 5461,
    kCentreTabId = 5462,
    kRightTabId = 5463,
  };

  qocGuiwTitle();
  ~qocGuiwTitle() override;
  // 600 x 360.
  bool preferredSize(int& width, int& height) override;
  // The buttons with the panel style, texts and ids, then the values.
  bool onBuildContent() override;
  // Every control.
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;

  // The model into the controls, then the enabled states. True.
  virtual bool refreshValues();
  // "反映" only while there are unapplied changes. True.
  virtual bool updateEnabled();
  virtual bool layoutControls();
  // The command table; false for ids it does not handle.
  virtual bool onControlCommand(int id, int value);
  // The row of the selected tab; none for any other tab id.
  virtual qocTitleRow* currentRow();
  // Selects a row tab and makes its row current, then refreshes. False
  // for an id that is no row tab.
  virtual bool selectRow(int tabId);
  // Remembers style (none: the panel's own colours) and owner, copies
  // block into the working block with nothing modified, and selects the
  // "ﾀｲﾄﾙ" tab; the owner runs the dialog afterwards. True.
  virtual bool open(qoColorSet* panelStyle, qoWin* ownerWindow, const qocTitleBlock& block);
  // Clears the block's name (it is the user's own now), sets modified and
  // refreshes. True.
  virtual bool markModified();

  qoColorSet* style;         // the shared skin's panel style; not owned
  qoWin* owner;              // receives 5456; not owned
  qocTitleBlock workingBlock;
  int selectedTab;           // 5460 .. 5463
  qoStrList presetPaths;     // index-aligned with the preset selector
  bool modified;             // edits not yet applied with "反映"
  qoCtrlType3 applyButton;   // "反映"
  qoCtrlType3 okButton;      // "OK"
  qoCtrlType3 cancelButton;  // "ｷｬﾝｾﾙ"
  qoColorSet colours;        // the look without a style
};
