/*
 * Reads a colour or an image through a control's owner, answering 0 or null when control or owner
 * is missing.
 */
#include "suGuiwControl.h"

#include "qoColorSet.h"
#include "qoCtrl.h"

COLORREF suGuiwControl::colour(const qoCtrl* control, int field) {
  return control && control->owner ? control->owner->fieldColour(field) : 0;
}

qoBitmap* suGuiwControl::image(const qoCtrl* control, int n) {
  return control && control->owner ? control->owner->resource(n) : nullptr;
}
