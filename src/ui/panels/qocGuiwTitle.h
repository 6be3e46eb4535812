#pragma once
// The title settings dialog "タイトルの設定": a modal panel in which the
// user edits a working copy of a title block (the title row and the left,
// centre and right text rows). The print settings dialog owns one, opens
// it (open) over itself with its own block, and takes the working block
// over after OK, or at once when "反映" posts command 5456 to it. Presets
// are the "*.prs" files of the user's title-preset folder; a preset is read
// into a scratch block, so a refused file never costs the user's edits.
// Interface thread only.

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoStrList.h"
#include "qoWinDialogStd.h"
#include "qoWinDropList.h"
#include "qocGuiwTitleTextList.h"
#include "qocTitleBlock.h"

class qoChoiceList;
class qocTitleRow;
class qocTitleText;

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
    kPresetId = 5458,
    kSaveAsId = 5459,
    kAlignmentId = 5464,
    kPlacementId = 5465,
    kRowTopMarginId = 5466,
    kRowSpacingId = 5467,
    kTextListId = 5468,
    kInsertBeforeId = 5469,
    kInsertAfterId = 5470,
    kDuplicateId = 5471,
    kDeleteId = 5472,
    kFontId = 5474,
    kTextTopMarginId = 5475,
    kTextBottomMarginId = 5476,
  };

  qocGuiwTitle();
  ~qocGuiwTitle() override;
  // 600 x 360.
  bool preferredSize(int& width, int& height) override;
  // Every control with the panel style, text and id, then the values.
  bool onBuildContent() override;
  // The two group frames, then every control.
  bool drawContent(qoDraw& draw) override;
  // The text list, the command strip and the row tabs first; a button
  // starts its press; a selector opens its list with the current value
  // marked; a field its editor. Row and text controls need their target.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // A drop list's row arrives as its position; buttons as their ids.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // The four numeric fields and the text list's cell (onTextCommitted).
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // The text list, the command strip, the row tabs, then the base.
  int controlsPointerMove(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // Scrolls the text list.
  int controlsWheel(int steps) override;

  // The model into the controls, then the enabled states. True.
  virtual bool refreshValues();
  // Row controls need a row, placement another tab than "ﾀｲﾄﾙ", text
  // controls and "OK" a selected text; "反映" unapplied changes. True.
  virtual bool updateEnabled();
  virtual bool layoutControls();
  // The command table; false for ids it does not handle (the numeric
  // fields among them: they come through onTextCommitted).
  virtual bool onControlCommand(int id, int value);
  // Stores an edited margin or spacing: parsed with two decimals, below 0
  // stored as 0; dropped without its row or text. False for other ids.
  virtual bool onTextCommitted(int id, qoStr text);
  // The selected entry of the current row; none when none is selected
  // (qoWin already has a currentText of its own).
  virtual qocTitleText* currentTitleText();
  // Selects entry (none, or one not in the row: no selection) and refreshes.
  virtual bool selectText(qocTitleText* entry);
  // "左" (1), "中央" (4), "右" (2). True.
  virtual bool fillAlignmentChoices(qoChoiceList& list);
  // "ﾍﾟｰｼﾞ上側" (1), "ﾀｲﾄﾙ下側" (2). True.
  virtual bool fillPlacementChoices(qoChoiceList& list);
  // The preset paths (every "prs" file below the user's title-preset
  // folder, that folder's "default.prs" in front) and the entries: "default"
  // keyed 0, then each other file title keyed by its path index + 1. True.
  virtual bool rebuildPresetList(qoChoiceList& list);
  // markModified, then the preset that the entry at position names.
  virtual bool choosePreset(int position);
  // The chosen entry's key into the current row; marks modified. False
  // without a row or for a position outside the list.
  virtual bool chooseAlignment(int position);
  virtual bool choosePlacement(int position);
  // A new "新規" entry (ＭＳ Ｐゴシック 20 pt) before or after reference,
  // appended when reference is none or not in the row; selected, modified.
  // False without a row.
  virtual bool insertText(qocTitleText* reference, bool after);
  // A copy of entry behind it (appended when not in the row), selected.
  virtual bool duplicateText(qocTitleText* entry);
  // Asks "「 text 」 を削除しますか？" over sender; on yes the entry goes and
  // the one before it is selected (none after the first). False when the
  // entry is not in the row or the user said no.
  virtual bool deleteText(qoWin* sender, qocTitleText* entry);
  // The font dialog on the selected text's font; true when confirmed.
  virtual bool chooseFont();
  // The preset path at index read into a scratch block that replaces the
  // working block only when read whole. A missing "default.prs" (index 0)
  // gives the defaults; any other failure shows the read-failure box with
  // its code and keeps the block (false). False outside the paths.
  virtual bool loadPreset(int index);
  // The save dialog over the preset folder ("ユーザ設定", "prs"); the block
  // written there, the create-failure box with its code on failure. The
  // name is kept. False when cancelled or not written.
  virtual bool saveAsPreset();
  // Key of the entry whose text is the block's name; "" when none.
  virtual qoStr currentPresetKey();
  // The row of the selected tab; none for any other tab id.
  virtual qocTitleRow* currentRow();
  // Selects a row tab and makes its row current, then refreshes. False
  // for an id that is no row tab.
  // Its first entry is selected.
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
  qoCtrlType16 rowTabs;      // 5460 .. 5463
  qocGuiwTitleTextList textList;  // 5468: its selection is the current text
  qoCtrlType16 commandStrip;  // 5469 .. 5472
  qoRect rowFrame;
  qoRect textFrame;
  qoCtrlType1 presetLabel;
  qoCtrlType7 presetBox;     // 5458
  qoWinDropList presetList;
  qoCtrlType3 saveAsButton;  // 5459
  qoCtrlType1 alignmentLabel;
  qoCtrlType7 alignmentBox;  // 5464
  qoWinDropList alignmentList;
  qoCtrlType1 placementLabel;
  qoCtrlType7 placementBox;  // 5465
  qoWinDropList placementList;
  qoCtrlType1 rowTopLabel;
  qoCtrlType20 rowTopField;      // 5466
  qoCtrlType1 rowSpacingLabel;
  qoCtrlType20 rowSpacingField;  // 5467
  qoCtrlType1 textLabel;
  qoCtrlType3 fontButton;        // 5474
  qoCtrlType1 textTopLabel;
  qoCtrlType20 textTopField;     // 5475
  qoCtrlType1 textBottomLabel;
  qoCtrlType20 textBottomField;  // 5476
  qoCtrlType3 applyButton;   // "反映"
  qoCtrlType3 okButton;      // "OK"
  qoCtrlType3 cancelButton;  // "ｷｬﾝｾﾙ"
  qoColorSet colours;        // the look without a style
};
