/*
 * Releases the pointer before sending code 15, so the handler runs without the capture.
 */
#include "qocGridDragEnd.h"

#include "qoCtrl.h"

bool qocGridDragEnd(qoCtrlEvent* owner, int notifyId, int row, int columnCode) {
  if (!owner) return false;
  owner->releaseMouse();
  owner->notify(notifyId, 15, row, columnCode);
  return true;
}
