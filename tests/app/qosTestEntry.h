#pragma once
// The program entry as the tests drive it: its start-up, the end of its
// main loop (settings saved, services destroyed) and the objects it leaves
// to the end of the process, so that a test can start it again.
#include <windows.h>

#include "qoaMain.h"
#include "qoaNameTables.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocSigUnitList.h"
#include "qocTempoList.h"
#include "qosMain.h"
#include "qowMain.h"

class qosTestEntry : public qosMain {
public:
  int start() { return guard('F', 3, [this] { return startServices(GetModuleHandleA(nullptr), ""); }); }
  // The first failure of saving and destroying; 0 when both succeed.
  int close() {
    int saved = guard('F', 3, [this] { return saveSettings(); });
    int destroyed = guard('E', 4, [this] { return destroyServices(); });
    return saved != 0 ? saved : destroyed;
  }
  // What the entry keeps until the process ends.
  void endOfProcess() {
    delete qowMain::instance();
    qowMain::setInstance(nullptr);
    qocEditMgr::setInstance(nullptr);
    delete editMgr;
    editMgr = nullptr;
    delete drawFont;
    drawFont = nullptr;
    qoaMain::destroyGlobal();
    qocMainSw::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qocTempoList::destroyGlobal();
    qocSigUnitList::destroyGlobal();
    qoaNameTables::destroyGlobal();
  }
};
