#pragma once
// A sound rack whose definitions are the factory ones of the staged install
// tree ("GS" among them), for the readers' module steps; none is installed
// outside the object's life.

#include <cstdlib>
#include <string>

#include "mdefInfo.h"
#include "suModuleFolder.h"
#include "suRack.h"

class qofShippedModules {
public:
  qofShippedModules() {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) return;
    folder.setBaseFolder((std::string(stage) + "\\system").c_str());
    suModuleFolder::install(&folder);
    suRack::createGlobal();
    suRack::instance()->reloadDefinitions();
  }
  ~qofShippedModules() {
    suRack::destroyGlobal();
    suModuleFolder::install(nullptr);
  }
  qofShippedModules(const qofShippedModules&) = delete;
  qofShippedModules& operator=(const qofShippedModules&) = delete;
  bool ready() const { return suRack::instance() && suRack::instance()->definitions.findByLabel("GS"); }
  // The short name the readers give the default module.
  qoStr gsName() const { return suRack::instance()->definitions.findByLabel("GS")->shortName; }

private:
  suModuleFolder folder;
};
