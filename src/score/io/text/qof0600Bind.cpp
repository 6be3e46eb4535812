#include "qof0600.h"

#include "qofData.h"

bool qof0600::bindModules(qoWin*, qofData&) {
  return true;
}
