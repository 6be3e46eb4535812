#pragma once

#include "qoCtrl.h"

// Grip cell (kind 29): the drag handle of a reorderable list row, a grip
// 14 pixels wide painted by the owner, with an optional text beside it
// placed by the alignment code (1 left, 2 right, 4 centred).
class qoCtrlType29 : public qoCtrl {
public:
  // initKind.
  qoCtrlType29();
  ~qoCtrlType29() override;

  bool setAlignment(int alignment) override;
  bool setText(qoStr text) override;
  qoStr text() override;
  // Without text the grip is centred and its answer is the answer; with
  // text the grip stands at the left and the text follows it.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // Kind 29, alignment 4 (centred).
  virtual bool initKind();

  qoStr label;
  int32_t alignment;
};
