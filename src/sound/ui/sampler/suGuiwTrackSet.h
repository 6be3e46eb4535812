#pragma once
// The modal dialog "ﾄﾗｯｸの設定" of a sampler editor: a track name and a
// track size in seconds (0 .. 30), typed into their fields or, for the
// size, chosen from 10, 20 and 30 s. A commit takes effect at once
// ("ｷｬﾝｾﾙ" undoes nothing); the values stay in the object between runs,
// which lives as long as the editor. The editor reads nothing back.
// Interface thread only.

#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoStr.h"
#include "qoWinDropList.h"
#include "suGuiwSoundDialog.h"

class suGuiwTrackSet : public suGuiwSoundDialog {
public:
  static constexpr int kNameId = 1749;
  static constexpr int kSizeId = 1750;
  static constexpr int kSizeChoiceId = 1751;
  // The buttons' own reports inside the dialog.
  static constexpr int kOkId = 1752;
  static constexpr int kCancelId = 1753;
  static constexpr int kWidth = 340;
  static constexpr int kHeight = 90;
  static constexpr double kDefaultSize = 10.0;
  static constexpr double kMaxSize = 30.0;
  // The name field shows at most this many bytes of the name.
  static constexpr int kNameShown = 12;

  // Title "ﾄﾗｯｸの設定", empty name, 10 s; the size list 10 "10s", 20 "20s",
  // 30 "30s".
  suGuiwTrackSet();
  ~suGuiwTrackSet() override;

  // Marks the entry of the size's whole seconds and opens the size list
  // under the size choice button. False without a window.
  virtual bool openSizeChoice();
  // The entry's value becomes the size; false (nothing changed) outside
  // the list.
  virtual bool applySizeChoice(int entry);
  // Held to 0 .. 30, then refresh. True.
  virtual bool setSize(double seconds);
  // The shortest of "%.3lf", "%.2lf", "%.1lf", "%.lf" that shows the
  // seconds to the (rounded) millisecond: 10, 2.5, 0.25, 1.234, 0.29.
  virtual qoStr formatSeconds(double seconds) const;
  // formatSeconds(size) + "s".
  virtual qoStr sizeButtonText() const;
  // The fields show the name (12 bytes at most, "-" when empty), the size
  // and the button text; a shown dialog redraws. True.
  virtual bool refresh();
  // Places the controls by the look's gap and row height. True.
  virtual bool layout();

  // 340 x 90; false without a look.
  bool preferredSize(int& width, int& height) override;
  // The texts and ids, the layout, refresh.
  bool onBuildContent() override;
  // "ｷｬﾝｾﾙ" and "OK" follow the pointer (they end the dialog when released
  // over them), the size choice button opens the size list, the name and
  // size fields their edit boxes.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // "OK" ends with OK, "ｷｬﾝｾﾙ" with cancel; 1751: applySizeChoice of the
  // chosen entry.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // 1749: the name; 1750: setSize of the text's value, 10 for an empty
  // text (a text that is no number gives 0).
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  qoStr name;   // ""
  double size;  // seconds, 0 .. 30; 10

  qoCtrlType1 nameLabel;
  qoCtrlType20 nameField;  // 1749
  qoCtrlType1 sizeLabel;
  qoCtrlType20 sizeField;  // 1750
  qoCtrlType3 sizeButton;  // 1751
  qoCtrlType3 okButton;      // 1752
  qoCtrlType3 cancelButton;  // 1753
  qoWinDropList sizeList;  // 1751
};
