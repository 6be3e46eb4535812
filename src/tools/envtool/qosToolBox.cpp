/*
 * Answers the program-wide message box service, or a local stand-by while none exists.
 */
#include "qosToolBox.h"

#include "qoMessageBox.h"

qoMessageBox& toolBoxes() {
  static qoMessageBox fallback;
  qoMessageBox* service = qoMessageBox::instance();
  return service ? *service : fallback;
}
