#include "qocPartSoundSu.h"

#include <new>

qocPartSoundSu::qocPartSoundSu() {
  kind = 2;
}

qocPartSoundSu::~qocPartSoundSu() {}

qocPartSound* qocPartSoundSu::clone() const {
  qocPartSoundSu* copy = new (std::nothrow) qocPartSoundSu();
  if (copy) copy->assign(*this);
  return copy;
}
