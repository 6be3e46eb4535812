#pragma once
// The module definitions a reader looks for, as the program ships them.

#include <cstdlib>
#include <string>

#include "mdefInfo.h"
#include "suModuleFolder.h"
#include "suRack.h"

// A sound rack whose definitions are the factory ones of the staged
// install tree, "GS" among them; none installed outside this scope.
class ShippedModules {
public:
  ShippedModules() {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) return;
    folder.setBaseFolder((std::string(stage) + "\\system").c_str());
    suModuleFolder::install(&folder);
    suRack::createGlobal();
    suRack::instance()->reloadDefinitions();
  }
  ~ShippedModules() {
    suRack::destroyGlobal();
    suModuleFolder::install(nullptr);
  }
  bool ready() const { return suRack::instance() && suRack::instance()->definitions.findByLabel("GS"); }

private:
  suModuleFolder folder;
};
