/*
 * Turns a part kind into a new panel bound to the stored application pointer; the nothrow
 * allocation yields null, so callers test one result for an unknown kind and for failure.
 */
#include "qocGuiwPartPanels.h"

#include <new>

#include "qocGuiwDrumList.h"
#include "qocGuiwVarList.h"

qocGuiwPartPanels::qocGuiwPartPanels(qoaMain* application) : app(application) {}

qocPartPanel* qocGuiwPartPanels::makePanel(int partKind) {
  if (partKind == 2) {
    qocGuiwVarList* panel = new (std::nothrow) qocGuiwVarList();
    if (panel) panel->bindState(app);
    return panel;
  }
  if (partKind == 3) {
    qocGuiwDrumList* panel = new (std::nothrow) qocGuiwDrumList();
    if (panel) panel->bindState(app);
    return panel;
  }
  return nullptr;
}
