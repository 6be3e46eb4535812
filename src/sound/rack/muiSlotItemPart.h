#pragma once
// The part item of the slot bar ("Amb"): the ambience of the instrument
// whose insert effects the INS section shows. Its LED lights while that
// instrument mixes its ambience; a double click opens the ambience editor.
// The instrument's player is the sound side's record of the part's sound
// setting (the rack sets it; none: the LED stays dark and nothing opens).

#include "muiSlotItem.h"
#include "qoPopupMenu.h"

class suVqsInst;

class muiSlotItemPart : public muiSlotItem {
public:
  static const int kEditorCommand = 562;

  muiSlotItemPart();
  ~muiSlotItemPart() override;

  // "Amb", under both names.
  virtual qoStr name() const;
  virtual qoStr title() const;
  // LED width + name width + 15.
  int measureWidth(qoDraw* surface) override;
  // The framed cell with the LED; the lit LED over it while the
  // instrument's ambience is on.
  bool paint(qoDraw* target, int x, int y, int w, int h) override;
  // openEditor.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // Right button: showMenu. True.
  bool onMouseDown(int x, int y, int button, int modifiers) override;
  // name + " - ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く".
  bool onMouseMove(int x, int y) override;
  // The instrument opens its ambience editor with the workstation; false
  // without an instrument or a rack.
  virtual bool openEditor();
  // "ｴﾃﾞｨﾀを開く" (562), a separator and "キャンセル" at the cursor for the
  // owner window; false without one.
  virtual bool showMenu();

  suVqsInst* player;  // not owned; none
  qoPopupMenu menu;
};
