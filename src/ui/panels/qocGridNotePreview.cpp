/*
 * Holds a note for as long as the button is down: setup starts it and captures the pointer, end
 * stops it and releases the pointer.
 */
#include "qocGridNotePreview.h"

#include "qoCtrl.h"
#include "qocPartSound.h"

qocGridNotePreview::qocGridNotePreview()
    : notifyId(0), grid(nullptr), row(0), columnCode(0), target(nullptr), key(0) {}

qocGridNotePreview::~qocGridNotePreview() {}

bool qocGridNotePreview::setup(qoCtrlEvent* owner, qocGuiwInstSettings* g, int id, int r, int code,
                               qocPartSound* sound, int note, double velocity) {
  notifyId = id;
  grid = g;
  row = r;
  columnCode = code;
  target = sound;
  key = note;
  // The product is truncated, so 0.5 gives 63.
  if (target) target->noteOn(key, (int)(velocity * 127));
  if (owner) owner->captureMouse();
  return begin(owner, grid, 0);
}

bool qocGridNotePreview::move() { return false; }

bool qocGridNotePreview::end() {
  if (target) {
    // Uses the key saved at the press, so the note-off matches the note-on; clearing target keeps
    // a second end from sending another.
    target->noteOff(key, 0);
    target = nullptr;
  }
  if (context) context->releaseMouse();
  grid = nullptr;
  return qoDragOp::end();
}
