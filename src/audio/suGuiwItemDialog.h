#pragma once

#include <windows.h>

#include "qoColorSet.h"
#include "qoCtrlType3.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"

class qoCtrlEvent;
class qoDraw;
class qoWin;

// Base of the small modal dialogs of the sound windows: controls drawn as
// elements, "OK" and "ｷｬﾝｾﾙ" 80 wide at the bottom right, and the dialog's
// events handed to the hooks below. A deriving dialog builds its controls,
// places them, loads its values into them and handles its own ids; OK and
// Cancel are handled here. The look is the caller's style record, or the
// dialog's own colours. Interface thread only.
class suGuiwItemDialog : public qoWinDialogStd {
public:
  // okId and cancelId are the buttons' command ids; drawn with the
  // dialog's own colours until useLook gives another.
  suGuiwItemDialog(int okId, int cancelId);
  ~suGuiwItemDialog() override;
  // buildItems.
  bool onBuildContent() override;
  // drawItems.
  bool drawContent(qoDraw& draw) override;
  // hitItem.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // onItemCommand for a control's own report; the in-place editor's
  // notifications (with a code) pass by.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // onTextChanged.
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // The hooks. The defaults: false (nothing to build, load or place).
  virtual bool buildItems();
  virtual bool loadValues();
  virtual bool placeItems();
  // Every control at offset 0, 0; true.
  virtual bool drawItems(qoDraw& draw);
  // hitButtons.
  virtual int hitItem(qoCtrlEvent* event);
  // OK accepts, Cancel cancels; false for other ids.
  virtual bool onItemCommand(int id);
  // False: no text field.
  virtual bool onTextChanged(int id, qoStr text);
  // What changed is the dialog's own copy: loadValues.
  virtual bool markChanged();
  // Ends the dialog with OK; true.
  virtual bool accept();

  // style, or the dialog's own colours when null.
  bool useLook(qoColorSet* style);
  // contentWidth wide; the look's height for rows of controls and the
  // button row below them, with its margin and control height. False
  // without a look.
  bool sizeForRows(int contentWidth, int rows, int& width, int& height);
  // Captions and ids to the buttons, registered in controls.
  bool addButtons();
  // The buttons at the bottom right inside the look's margin, OK left of
  // Cancel a margin apart, one control high. False without a look.
  bool placeButtons();
  // A press on OK or Cancel (in that order) follows the pointer: 1; else 0.
  int hitButtons(qoCtrlEvent* event);

  qoCtrlType3 okButton;
  qoCtrlType3 cancelButton;
  int okId;
  int cancelId;
  qoColorSet colours;  // the look when the caller gives none
};
