/*
 * Creates, lists and deletes the transposition panels, and keeps the single global holder. The
 * named pointers own the panels, while the inherited list only refers to them for collectGroup.
 * Each panel is allocated without throwing, so one failure leaves the others usable.
 */
#include "qocTransTools.h"

#include <new>

#include "qoTrace.h"
#include "qocTransDisplayPanel.h"
#include "qocTransIntervalPanel.h"
#include "qocTransKeyPanel.h"
#include "qocTransOctavePanel.h"

static const char* const kToolsTag = "qocTransTools";
static qocTransTools* g_transTools = nullptr;

// Appends the panel when it was made; a missing one is logged with check.
template <class Panel>
static void listed(qoPtrList<qoFrameGroup*>& panels, Panel* panel, int check) {
  if (!panel) {
    traceLog("E:%s:%d\n", kToolsTag, check);
    return;
  }
  panels.append(panel);
}

// Made interval first but listed octave first: the tool area shows them in
// list order.
qocTransTools::qocTransTools()
    : octave(nullptr), interval(nullptr), key(nullptr), display(nullptr) {
  interval = new (std::nothrow) qocTransIntervalPanel();
  octave = new (std::nothrow) qocTransOctavePanel();
  key = new (std::nothrow) qocTransKeyPanel();
  display = new (std::nothrow) qocTransDisplayPanel();
  listed(panels, octave, 1);
  listed(panels, interval, 2);
  listed(panels, key, 3);
  listed(panels, display, 4);
}

qocTransTools::~qocTransTools() {
  // Emptied first, so the list holds no pointers to panels being deleted; deleting a null pointer
  // for an unmade panel does nothing.
  panels.clear();
  delete display;
  delete key;
  delete octave;
  delete interval;
}

bool qocTransTools::fillGroups(qoPtrList<qoFrameGroup*>& groups, int mode) {
  return collectGroup(groups, mode);
}

qocTransTools* qocTransTools::instance() { return g_transTools; }

bool qocTransTools::createGlobal() {
  // The old holder and its panels go before the new one is made, so a failed allocation leaves no
  // holder at all.
  delete g_transTools;
  g_transTools = new (std::nothrow) qocTransTools();
  return g_transTools != nullptr;
}

bool qocTransTools::destroyGlobal() {
  delete g_transTools;
  g_transTools = nullptr;
  return true;
}
