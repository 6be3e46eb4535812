#pragma once
// The modal dialog "ﾒﾆｭｰｸﾞﾙｰﾌﾟの設定": edits one group of the user palette
// menu (its tab text, its standard cell width, its key name) on a group of
// its own, so that a cancelled dialog leaves the menu untouched. The caller
// fills `group`, runs the dialog and copies `group` back on a true answer:
//
//   qowMenuGroupSettings dialog;
//   dialog.group.copyFields(current);
//   if (dialog.run(palette)) current->copyFields(&dialog.group);
//
// Interface thread only.

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"
#include "qocUserMenuGroup.h"

class qowMenuGroupSettings : public qoWinDialogStd {
public:
  enum { kLabelField = 1, kWidthField = 2, kKeyField = 3, kOkId = 4, kCancelId = 5 };
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kCaptionWidth = 90;
  static constexpr int kTextWidth = 150;
  static constexpr int kNumberWidth = 50;
  static constexpr int kButtonWidth = 70;
  // The width an emptied width field stands for.
  static constexpr int kEmptyWidth = 20;

  qowMenuGroupSettings();
  ~qowMenuGroupSettings() override;

  // The fields show the group's label, width (decimal) and key name. True.
  virtual bool refreshValues();
  // Three rows of caption and field from the top left, the buttons at the
  // bottom right, inside the content less 2 x the style's gap. True.
  virtual bool layoutControls();
  // An edited field's text into the group (other ids: false). An empty
  // width is 20; one that is no number reads 0; the group keeps at least
  // 10.
  virtual bool applyFieldText(int id, qoStr text);

  // 280 x 120.
  bool preferredSize(int& width, int& height) override;
  bool onBuildContent() override;
  bool drawContent(qoDraw& draw) override;
  // Buttons follow the pointer; a field opens its in-place editor.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // 4 ends with OK, 5 with cancel.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  qocUserMenuGroup group;  // the dialog's own; the caller copies in and out
  qoColorSet style;        // light scheme
  qoCtrlType1 labelCaption;
  qoCtrlType20 labelField;
  qoCtrlType1 widthCaption;
  qoCtrlType20 widthField;
  qoCtrlType1 keyCaption;
  qoCtrlType20 keyField;
  qoCtrlType3 okButton;
  qoCtrlType3 cancelButton;
};
