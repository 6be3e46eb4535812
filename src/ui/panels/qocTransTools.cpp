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
static Panel* listed(qoPtrList<qoFrameGroup*>& panels, Panel* panel, int check) {
  if (!panel) {
    traceLog("E:%s:%d\n", kToolsTag, check);
    return nullptr;
  }
  panels.append(panel);
  return panel;
}

qocTransTools::qocTransTools() {
  octave = listed(panels, new (std::nothrow) qocTransOctavePanel(), 1);
  interval = listed(panels, new (std::nothrow) qocTransIntervalPanel(), 2);
  key = listed(panels, new (std::nothrow) qocTransKeyPanel(), 3);
  display = listed(panels, new (std::nothrow) qocTransDisplayPanel(), 4);
}

qocTransTools::~qocTransTools() {
  panels.clear();
  delete octave;
  delete interval;
  delete key;
  delete display;
}

qocTransTools* qocTransTools::instance() { return g_transTools; }

bool qocTransTools::createGlobal() {
  delete g_transTools;
  g_transTools = new (std::nothrow) qocTransTools();
  return g_transTools != nullptr;
}

bool qocTransTools::destroyGlobal() {
  delete g_transTools;
  g_transTools = nullptr;
  return true;
}
