#include "suCodec.h"

suCodec::suCodec() {}

suCodec::~suCodec() {}

int suCodec::toStoredSwap345(int value) const {
  switch (value) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 5;
    case 4: return 3;
    case 5: return 4;
    default: return 0;
  }
}

int suCodec::fromStoredSwap345(int stored) const {
  switch (stored) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 5;
    case 5: return 3;
    default: return 0;
  }
}
