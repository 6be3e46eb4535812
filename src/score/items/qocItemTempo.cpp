#include "qocItemTempo.h"

#include <new>

#include "qoTrace.h"

qocItemTempo::qocItemTempo() : base(0), dot(0), tempo(120), dispTempo(0), dispMm(0) {
  typeCode = 8;
}

qocItemTempo::~qocItemTempo() {}

bool qocItemTempo::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemTempo* from = dynamic_cast<const qocItemTempo*>(&source);
  if (!from) return true;
  name = from->name;
  tempo = from->tempo;
  base = from->base;
  dot = from->dot;
  dispTempo = from->dispTempo;
  dispMm = from->dispMm;
  return true;
}

qocItem* qocItemTempo::clone() const {
  qocItemTempo* copy = new (std::nothrow) qocItemTempo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTempo", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemTempo::setParam(int number, int value) {
  switch (number) {
    case 1:
      tempo = value;
      break;
    case 3:
      base = (signed char)value;
      break;
    case 4:
      dot = (signed char)value;
      break;
    case 5:
      dispTempo = (signed char)value;
      break;
    case 6:
      dispMm = (signed char)value;
      break;
    default:
      break;
  }
  // Playback divides by the tempo.
  if (tempo < 1) tempo = 120;
  return true;
}

int qocItemTempo::param(int number) const {
  switch (number) {
    case 1:
      return tempo;
    case 3:
      return base;
    case 4:
      return dot;
    case 5:
      return dispTempo;
    case 6:
      return dispMm;
    default:
      return 0;
  }
}

bool qocItemTempo::onConductorPart() const {
  return true;
}

bool qocItemTempo::isTempoMark() const {
  return true;
}
