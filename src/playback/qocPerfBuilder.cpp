#include "qocPerfBuilder.h"

#include <cmath>

#include "qocPerfEvent.h"

double qocPerfBuilder::tempoCorrectionFactor(const qocPerfEventControl* event) {
  if (!event) return 1.0;
  return std::pow(2.0, event->value / 100.0);
}

bool qocPerfBuilder::listControllerKinds(qoPtrList<int>& list) {
  list.clear();
  for (int kind = 10; kind <= 50; ++kind) {
    if (kind == 23) continue;
    int before = list.count();
    list.append(kind);
    if (list.count() != before + 1) return false;
  }
  return true;
}
