#pragma once
// The instrument column of the channel strip. It keeps the base's bodies:
// a copied cell or column gets no clone of it.

#include "mdefKind.h"

class mdefInstBinding : public mdefKind {
public:
  mdefInstBinding();
  ~mdefInstBinding() override;
};
