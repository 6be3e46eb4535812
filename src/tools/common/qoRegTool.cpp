/*
 * Answers the two subkey queries itself for an empty key path, where out may be null, and passes
 * other paths to qoReg.
 */
#include "qoRegTool.h"

#include "qoStr.h"

qoRegTool::qoRegTool(HKEY__* root) : qoReg(root) {}

qoRegTool::~qoRegTool() {}

int qoRegTool::subkeyCount(qoStr subkey) {
  if (subkey.length() == 0) return 0;
  return qoReg::subkeyCount(subkey);
}

bool qoRegTool::subkeyName(qoStr subkey, int index, qoStr* out) {
  if (subkey.length() == 0) {
    if (out) *out = "";
    return false;
  }
  return qoReg::subkeyName(subkey, index, out);
}
