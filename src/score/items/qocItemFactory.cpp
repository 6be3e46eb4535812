#include "qocItemFactory.h"

#include <new>

#include "qocItemPartKey.h"

static qocItemFactory* g_factory = nullptr;

qocItemFactory::qocItemFactory() {}

qocItemFactory::~qocItemFactory() {}

qocItem* qocItemFactory::createByCode(int typeCode) {
  // The item classes that exist so far; the other codes make nothing.
  switch (typeCode) {
    case 58: return new (std::nothrow) qocItemPartKey();
    default: return nullptr;
  }
}

qocItem* qocItemFactory::createByMappedCode(int fileKind) {
  int typeCode = m_codec.decodeItemKind(fileKind);
  if (typeCode == 0) return nullptr;
  return createByCode(typeCode);
}

qocItemFactory* qocItemFactory::instance() {
  return g_factory;
}

bool qocItemFactory::createGlobal() {
  destroyGlobal();
  g_factory = new (std::nothrow) qocItemFactory();
  return g_factory != nullptr;
}

bool qocItemFactory::destroyGlobal() {
  delete g_factory;
  g_factory = nullptr;
  return true;
}
