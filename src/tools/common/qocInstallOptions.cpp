/*
 * Keeps the install options as one binary registry record and reads them back. Saving and loading
 * each walk the fields by hand, so a change of order or width in one must be made in the other.
 * Both build the same key path through one helper.
 */
#include "qocInstallOptions.h"

#include <windows.h>

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoReg.h"

static qoStr optionsKey(qoStr productKey) {
  return qoStr("SOFTWARE\\") + productKey + "\\config";
}

qocInstallOptions::qocInstallOptions() { clear(); }

qocInstallOptions::~qocInstallOptions() {}

bool qocInstallOptions::clear() {
  mode = 0;
  scope = 0;
  registerExtensions = 0;
  startMenu = 0;
  desktop = 0;
  folder = "";
  return true;
}

HKEY scopeRootKey(int scope) {
  if (scope == 1) return HKEY_LOCAL_MACHINE;
  if (scope == 2) return HKEY_CURRENT_USER;
  return nullptr;
}

bool saveInstallOptions(HKEY root, qoStr productKey, const qocInstallOptions& options) {
  qoByteBuffer bytes;
  bytes.appendUInt8(0);
  bytes.appendUInt8(options.mode);
  bytes.appendUInt8(options.scope);
  bytes.appendUInt8(options.registerExtensions);
  bytes.appendUInt8(options.startMenu);
  bytes.appendUInt8(options.desktop);
  // The short string keeps at most 255 bytes, so the length byte holds.
  bytes.appendShortString(options.folder);
  // A record that could not be built in full is not written, so the stored one stays as it was.
  if (bytes.failure()) return false;
  return qoReg(root).setBinary(optionsKey(productKey), bytes.data, bytes.size);
}

bool loadInstallOptions(HKEY root, qoStr productKey, qocInstallOptions& options) {
  options.clear();
  qoReg registry(root);
  qoStr key = optionsKey(productKey);
  int size = registry.maxValueSize(key);
  if (size <= 0) return false;
  unsigned char* value = new (std::nothrow) unsigned char[size];
  if (!value) return false;
  bool read = registry.getBinary(key, value, size);
  qoMemReader reader(value, size);
  // The && matters: after a failed read the buffer holds no defined bytes, so not even the version
  // may be looked at. A refusal here leaves the options as clear set them.
  if (read && reader.readByte() == 0) {
    options.mode = reader.readByte();
    options.scope = reader.readByte();
    options.registerExtensions = reader.readByte();
    options.startMenu = reader.readByte();
    options.desktop = reader.readByte();
    options.folder = reader.readShortString();
  } else {
    read = false;
  }
  delete[] value;
  return read;
}

bool loadInstallOptions(qocInstallOptions& options, qoStr productKey, int scope) {
  options.clear();
  // An empty product key would leave no name between "SOFTWARE\" and "\config".
  if (productKey.length() == 0) return false;
  HKEY root = scopeRootKey(scope);
  if (!root) return false;
  return loadInstallOptions(root, productKey, options);
}

bool deleteInstallOptions(HKEY root, qoStr productKey) {
  return qoReg(root).deleteKey(optionsKey(productKey));
}
