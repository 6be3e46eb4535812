#pragma once
// The dynamics settings panel "強弱の設定": a modeless tool window over the
// main window that edits a copy of a dynamics definition, the score's
// common one or one part's own, which reaches the score only when applied.
// A part may follow the common definition instead of its own; the panel
// then shows the common curve and allows nothing but switching that off.
// The main window holds the one panel. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType6.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "qocDynamicsDef.h"
#include "qocGuiwDynamicsCurve.h"

class qocPart;

class qocGuiwDynamic : public guiWinTool {
public:
  // Command numbers of the controls.
  static constexpr int kApply = 5428;
  static constexpr int kClose = 5429;
  static constexpr int kPreset = 5430;
  static constexpr int kCurve = 5432;

  qocGuiwDynamic();
  ~qocGuiwDynamic() override;
  // 500 x 400; true.
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  // The curve first, then the other controls.
  int offerToChildren(qoCtrlEvent* event) override;
  // To the curve while it drags, else the other controls.
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // Not used: nothing is taken.
  int controlsWheel(int steps) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // The close box asks as close does.
  bool closeWindow() override;

  // The style (none: the panel's own colours) and the part whose own
  // definition it edits (none: the score's common definition), then load,
  // title, controls and values. False when there is no definition to edit
  // (no score for the common one, a part without its own); the panel is
  // left as it was.
  virtual bool setup(qoColorSet* style, qocPart* editedPart);
  // "強弱の設定" and " - パート%d" or " - 共通設定".
  virtual bool applyTitle();
  // The working and the saved copy become copies of the edited definition,
  // for a part the follow flag the inverse of its own-dynamics flag; the
  // curve is reset. False without a definition.
  virtual bool load();
  // The working copy differs from the saved one, or a part's follow flag
  // from its saved value.
  virtual bool isModified() const;
  // A part while it keeps its own definition; the common one always.
  virtual bool isEditable() const;
  // Only for a part: the flag, the curve bound anew, the values shown.
  virtual bool setFollowCommon(bool follow);
  // The common definition while the part follows it, else the working copy.
  virtual bool bindCurve();
  // The working copy (and flag) into the edited definition; saved becomes
  // current. False, nothing written, when the part is not one of the
  // score's parts any more or there is no definition.
  virtual bool writeBack();
  // Unapplied edits are dropped: the working copy and the flag take the
  // saved ones. True.
  virtual bool revert();
  // writeBack, the document marked modified, the enabled states. False
  // when nothing could be written.
  virtual bool applyChanges();
  // Preset 1, 2 or 3 on the working copy; the values and marks follow.
  virtual bool choosePreset(int value);
  // The controls show the working copy.
  virtual bool refreshValues();
  virtual bool updateEnabled();
  // With unapplied edits asks whether to apply them: Yes applies, No drops
  // them, Cancel keeps the window and answers false. Then the window goes.
  virtual bool close();
  // The edited part leaves the score: edits dropped, window closed without
  // a question, and the part forgotten so nothing is written into it. True.
  virtual bool forgetPart();
  // The definition the panel edits: the part's own or the score's common
  // one; none before a setup or when it has gone.
  virtual qocDynamicsDef* editedDefinition();

  qocPart* part;               // not owned; none for the common definition
  bool set;                    // a setup succeeded
  qocDynamicsDef working;      // what the controls change
  qocDynamicsDef saved;        // as loaded or last applied
  unsigned char followCommon;  // the part plays by the common definition
  unsigned char savedFollow;
  int presetShown;             // 1, 2 or 3
  qoColorSet colours;          // the look without a style

  qocGuiwDynamicsCurve curve;
  qoCtrlType1 softLabel;
  qoCtrlType6 softCount;
  qoCtrlType1 loudLabel;
  qoCtrlType6 loudCount;
  qoCtrlType1 presetLabel;
  qoCtrlType7 presetField;
  qoWinDropList presetList;
  qoCtrlType24 followBox;
  qoCtrlType1 followLabel;
  qoCtrlType3 applyButton;
  qoCtrlType3 closeButton;

private:
  bool hasFollowBox() const;
  // The spin field took a press: its value becomes the count.
  bool countChanged();
};
