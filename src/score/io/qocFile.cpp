#include "qocFile.h"

static qocFile* g_file = nullptr;

qocFile::qocFile() {}

qocFile::~qocFile() {
  if (g_file == this) g_file = nullptr;
}

qocFile* qocFile::instance() {
  return g_file;
}

qocFile* qocFile::setInstance(qocFile* service) {
  qocFile* previous = g_file;
  g_file = service;
  return previous;
}
