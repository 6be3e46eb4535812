#pragma once
// Select field of the module-definition editor pages (kind 38): a text in a
// framed box with a "選択" button at its right, which the page answers with
// a choice of its own. A locked box shows "ﾛｯｸ" in place of its text and
// ignores its button. Colours come from the shared control styles
// (suCtrlStyleSource), read each time it paints. Interface thread only.

#include <cstdint>

#include "qoCtrl.h"
#include "qoRect.h"
#include "qoStr.h"

class suSelectBox : public qoCtrl {
public:
  static constexpr int kStyleCode = 30;

  suSelectBox();

  bool setText(qoStr text) override;
  qoStr text() override;
  // 1 left and vertically centred, 4 centred both ways; others top left.
  bool setAlignment(int alignment) override;
  // A press on the button of an unlocked box posts (id, 10) and is taken;
  // elsewhere it is not.
  int onMouseDown(qoCtrlEvent* event) override;
  // paintButton.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // styleCode becomes kStyleCode. True.
  virtual bool applyStyle();
  // The box (x, y, w, h in drawing coordinates): face and outer border in
  // the frame colour, the inner frame one pixel in, the text, and unless
  // glossHidden a brightened upper half inside the inner frame.
  virtual bool paintFrame(qoDraw* draw, int x, int y, int w, int h);
  // "ﾛｯｸ" in the locked-text colour when locked, else the text in the text
  // colour, indented by spacing inside textRect and placed by alignment.
  virtual bool paintText(qoDraw* draw, int x, int y, int w, int h);
  // The box moved 4 pixels right and 8 narrower.
  virtual qoRect textRect(int x, int y, int w, int h);
  // (x + w - buttonWidth - 5, y + 3, buttonWidth + 2, h - 6).
  virtual qoRect buttonRect(int x, int y, int w, int h);
  // The box, then the button with its caption over it.
  virtual bool paintButton(qoDraw* draw, int x, int y, int w, int h);
  // False when locked; else the point (window coordinates) lies on the
  // button.
  virtual bool hitButton(int x, int y);

  qoStr caption;
  int32_t alignment;   // 1 after construction
  uint8_t locked;      // 0 after construction
  bool glossHidden;    // suppresses the brightened upper half
  int32_t buttonWidth;  // 40
  int32_t spacing;      // 4: the text's indent
  int32_t styleCode;    // 0 until applyStyle
};
