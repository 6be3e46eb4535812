#pragma once
// The uninstaller's registry access: as qoReg, but asking for the subkeys
// of the empty key path answers at once, before any key is opened (the
// base would list the root key's own subkeys).

#include "qoReg.h"

class qoRegTool : public qoReg {
public:
  explicit qoRegTool(HKEY__* root);
  ~qoRegTool() override;
  // 0 for the empty key path.
  int subkeyCount(qoStr subkey) override;
  // False, out empty, for the empty key path.
  bool subkeyName(qoStr subkey, int index, qoStr* out) override;
};
