#pragma once
// The one factory that makes the rows of the item property fields and of
// the tool panels: the base's row kinds, unchanged. Made by the program
// entry right after the transposition tools (createGlobal, instance()).
// Interface thread only.

#include "qoDlgItemFactory.h"

class qocPropRowFactory : public qoDlgItemFactory {
public:
  qocPropRowFactory();
  qocPropRowFactory(const qocPropRowFactory&) = delete;
  qocPropRowFactory& operator=(const qocPropRowFactory&) = delete;
  ~qocPropRowFactory() override;

  static qocPropRowFactory* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();
};
