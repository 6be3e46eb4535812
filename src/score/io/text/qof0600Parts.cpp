#include "qof0600.h"

#include "qofData.h"

bool qof0600::readPartSection(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}
