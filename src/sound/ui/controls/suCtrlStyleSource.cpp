/*
 * Answers the control colours from the installed source, asked anew at each call, or the fixed
 * defaults without one.
 */
#include "suCtrlStyleSource.h"

suCtrlColours suCtrlStyleSource::current() {
  suCtrlStyleSource* source = instance();
  return source ? source->ctrlColours() : defaults();
}

suCtrlColours suCtrlStyleSource::defaults() {
  return suCtrlColours{RGB(40, 40, 40), RGB(100, 100, 100), RGB(230, 230, 230),
                       RGB(240, 130, 60)};
}
