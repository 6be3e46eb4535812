#pragma once
// Sounds one note of a grid row's instrument setting while the button is
// held: note-on at the press, note-off (velocity 0) at the release. Without
// a sound target it only captures and releases the pointer. Interface
// thread only.

#include "qoDragOp.h"

class qocGuiwInstSettings;
class qocPartSound;

class qocGridNotePreview : public qoDragOp {
public:
  qocGridNotePreview();
  ~qocGridNotePreview() override;
  // Nothing follows the pointer: false.
  bool move() override;
  bool end() override;
  // velocity: a fraction of 127 (truncated). Captures the pointer; true.
  virtual bool setup(qoCtrlEvent* owner, qocGuiwInstSettings* grid, int notifyId, int row,
                     int columnCode, qocPartSound* target, int key, double velocity);

  int notifyId;
  qocGuiwInstSettings* grid;  // not owned
  int row;
  int columnCode;
  qocPartSound* target;  // not owned; null when none or after the note-off
  int key;
};
