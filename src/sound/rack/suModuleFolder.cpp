/*
 * Keeps the module folder's path, which is empty until setBaseFolder derives it.
 */
#include "suModuleFolder.h"

suModuleFolder::suModuleFolder() : folder("") {}

suModuleFolder::~suModuleFolder() {
  uninstall(this);
}

bool suModuleFolder::setBaseFolder(qoStr base) {
  folder = base + "\\module";
  return true;
}
