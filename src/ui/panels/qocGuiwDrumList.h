#pragma once
// The drum notation panel of a drum part ("ドラム譜の設定"): a floating
// tool window over the main window, kept by the part it edits (made
// through qocGuiwPartPanels). It edits the part's drum list in place:
// notation (head, stem, position, ornament), the instrument and variation
// that play each drum, the MIDI note that enters it, and its pad. Drums
// can be added, duplicated, deleted and reordered and played on the pads.
// Every change marks the document at once. Before a drum is deleted the
// performance builder forgets it and no pad shows it; a held pad is
// released (its note stopped) before the pads are rebuilt or the panel
// closes. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType6.h"
#include "qoCtrlType7.h"
#include "qoFontMetrics.h"
#include "qoPopupMenu.h"
#include "qoPtrList.h"
#include "qoWinDropList.h"
#include "qocGuiwDrumGrid.h"
#include "qocGuiwDrumPads.h"
#include "qocPartPanel.h"

class qoaMain;
class qocDrumDef;
class qocDrumList;
class qocPartSound;

class qocGuiwDrumList : public guiWinTool, public qocPartPanel {
public:
  static constexpr int kAddAbove = 5519;
  static constexpr int kAddBelow = 5520;
  static constexpr int kDuplicate = 5521;
  static constexpr int kDelete = 5522;
  static constexpr int kDeleteAll = 5523;
  static constexpr int kGrid = 5524;
  static constexpr int kShape = 5525;
  static constexpr int kDirection = 5526;
  static constexpr int kOrnament = 5527;
  static constexpr int kOrnamentSide = 5528;
  static constexpr int kPosition = 5530;
  static constexpr int kInstrument = 5531;
  static constexpr int kVariation = 5532;
  static constexpr int kReceiveNote = 5533;
  static constexpr int kPadFlag = 5534;
  static constexpr int kCancel = 9999;

  qocGuiwDrumList();
  ~qocGuiwDrumList() override;
  // Pad view width + 2m by pad view height + 5m + 198; true.
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  // All controls, then the pads.
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsWheel(int steps) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // The close box closes as close does.
  bool closeWindow() override;
  // However the window goes (with its owner too), a held pad's note ends.
  bool onDestroying() override;

  // The part whose drums the panel edits (none unbinds). True.
  bool bindPart(qocPart* part) override;
  // The application object whose panel state the panel follows. True.
  virtual bool bindState(qoaMain* app);
  // Sets the panel up for the bound part and opens over the owner (the
  // main window); false without a drum part, an owner or a window.
  bool openUnder(qoWin* owner) override;
  bool isOpen() const override;
  // Redraws an open panel; true.
  bool refreshPanel() override;
  // The pads are shown while the window is open.
  bool padsShown() const override;

  // Style (none: the panel's own colours) and drum part: grid, pads and
  // title follow the part. False without a drum part.
  virtual bool setup(qoColorSet* style, qocPart* drumPart);
  // "ドラム譜の設定", then " - " and the caption when there is one.
  virtual bool applyTitle();
  // With a notation change the part's notes follow their drums and the
  // score is laid out and redrawn; always the document is marked and the
  // values shown. True.
  virtual bool apply(bool notationChanged);
  // Grid reloaded with the drum (or none) selected, pads reloaded, the
  // main window told the drum list changed, applied. True.
  virtual bool selectAndApply(qocDrumDef* drum);
  // Position in the instrument list from 1; 0 when absent.
  virtual int instrumentIndex(const qocPartSound* instrument) const;
  virtual qocDrumDef* selectedDrum();
  // A new drum at row (below: after it); no drum there appends.
  virtual bool addDrum(int row, int below);
  virtual bool duplicateDrum(int row);
  // After the question: builder told, pads emptied, drum deleted.
  virtual bool deleteDrum(int row);
  virtual bool deleteAllDrums();
  // The grid's context menu at the cursor.
  virtual bool showContextMenu();
  virtual bool refreshValues();
  virtual bool updateEnabled();
  // The held pad released, then the window goes; the panel stays. True.
  virtual bool close();

  qocPart* part;  // not owned
  qoaMain* app;   // not owned
  qoColorSet colours;
  int staffKind;
  qocDrumList* drums;  // the part's, not owned
  qoStr caption;
  qoPtrList<qocPartSound*> instruments;  // not owned
  qoPopupMenu menu;
  qoFontMetrics metrics;
  int padHeight;

  qocGuiwDrumGrid grid;
  qocGuiwDrumPads pads;
  qoCtrlType1 shapeLabel, directionLabel, positionLabel, ornamentLabel, ornamentSideLabel,
      receiveLabel, instrumentLabel, variationLabel;
  qoCtrlType7 shapeField, directionField, ornamentField, ornamentSideField, receiveField,
      instrumentField, variationField;
  qoCtrlType6 positionField;
  qoWinDropList shapeList, directionList, ornamentList, ornamentSideList, receiveList,
      instrumentList, variationList;

private:
  bool setupControls();
  bool fillInstruments();
  bool fillVariations(qocDrumDef* drum);
  qoWinDropList* listOf(int command);
  bool askYesNo(qoStr text);
};
