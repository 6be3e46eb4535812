/*
 * Registers file associations in the registry, keeps lists of them and of desktop links per
 * product, and later walks those lists to undo both. Writers and removers get their key text from
 * the same small builders, so they agree on where a record lives. Reading goes through readValues
 * into heap records that the caller's list points at and the caller deletes. Each list is read
 * whole before the things it names are removed, and its key is dropped last.
 */
#include "qocInstallRecords.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdlib>

#include "qoPathText.h"
#include "qoReg.h"
#include "qocExtension.h"
#include "qocInstallOptions.h"
#include "qocShellLinks.h"
#include "qocShortcut.h"

qoStr classesKey() { return qoStr("Software\\Classes\\"); }
qoStr productKey(qoStr pk) { return qoStr("SOFTWARE\\") + pk; }
qoStr extensionListKey(qoStr pk) { return productKey(pk) + "\\exts"; }
qoStr linkListKey(qoStr pk) { return productKey(pk) + "\\links"; }

bool registerAssociation(HKEY__* root, qoStr extension, qoStr typeName, qoStr program,
                         int iconIndex) {
  if (extension.length() == 0 || typeName.length() == 0 || program.length() == 0) return false;
  qoReg reg(root);
  qoStr type = classesKey() + typeName;
  // The extension key is written last, so the extension does not point at the type until the
  // type's icon and open command are in place.
  return reg.setDefault(type, "") &&
         reg.setDefault(type + "\\DefaultIcon", strFormat("%s,%d", program.text(), iconIndex)) &&
         reg.setDefault(type + "\\shell", "") && reg.setDefault(type + "\\shell\\open", "") &&
         reg.setDefault(type + "\\shell\\open\\command",
                        strFormat("\"%s\" \"%%1\"", program.text())) &&
         reg.setDefault(classesKey() + "." + extension, typeName);
}

bool unregisterAssociation(HKEY__* root, qoStr extension, qoStr typeName) {
  if (extension.length() == 0 || typeName.length() == 0) return false;
  // A recorded name that is not one key name ("CLSID\{...}") would delete
  // a key we never made.
  if (!isRegistryName(extension) || !isRegistryName(typeName)) return false;
  qoReg reg(root);
  qoStr dotKey = classesKey() + "." + extension;
  // With the extension key gone the type key is still deleted, which clears up a registration that
  // stopped before its last write.
  if (reg.keyExists(dotKey) && !(reg.getDefault(dotKey) == typeName)) return true;
  reg.deleteTree(dotKey);
  reg.deleteTree(classesKey() + typeName);
  return true;
}

// The shell caches associations, so registry changes alone may not show; one call covers a whole
// batch of them.
void notifyAssociationsChanged() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

bool recordExtension(HKEY__* root, qoStr pk, qoStr extension, qoStr typeName) {
  qoReg reg(root);
  return reg.setString(extensionListKey(pk), extension, typeName);
}

bool removeExtensionList(HKEY__* root, qoStr pk) {
  qoReg reg(root);
  return reg.deleteTree(extensionListKey(pk));
}

// Every named value of key with its text data, in enumeration order.
template <class Make>
static void readValues(HKEY__* root, qoStr key, Make make) {
  qoReg reg(root);
  if (!reg.keyExists(key)) return;
  // The count is taken once and values are fetched by index, so make must not add or delete values
  // of this key.
  int n = reg.valueCount(key);
  for (int i = 0; i < n; ++i) {
    qoStr name = reg.valueName(key, i);
    if (name.length() == 0) continue;
    make(name, reg.getString(key, name));
  }
}

bool readExtensionList(qoPtrList<qocExtension*>& list, HKEY__* root, qoStr pk) {
  for (int i = 0; i < list.count(); ++i) delete list.get(i);
  list.clear();
  readValues(root, extensionListKey(pk), [&](qoStr name, qoStr data) {
    qocExtension* record = new qocExtension();
    record->extension = name;
    record->typeName = data;
    list.append(record);
  });
  return true;
}

bool readLinkList(qoPtrList<qocShortcut*>& list, HKEY__* root, qoStr pk) {
  for (int i = 0; i < list.count(); ++i) delete list.get(i);
  list.clear();
  readValues(root, linkListKey(pk), [&](qoStr name, qoStr data) {
    qocShortcut* record = new qocShortcut();
    // A name of "12" gives 12; one that does not start with a number gives 0, the same as "0".
    record->number = atoi(name.text());
    record->linkPath = data;
    list.append(record);
  });
  return true;
}

bool recordLink(HKEY__* root, qoStr pk, qoStr valueName, qoStr folder, qoStr title) {
  if (pk.length() == 0 || valueName.length() == 0 || folder.length() == 0 || title.length() == 0)
    return false;
  qoReg reg(root);
  return reg.setString(linkListKey(pk), valueName, folder + "\\" + title + ".lnk");
}

bool removeLinkList(HKEY__* root, qoStr pk) {
  qoReg reg(root);
  return reg.deleteTree(linkListKey(pk));
}

bool removeRegisteredExtensions(HKEY__* root, qoStr pk) {
  if (pk.length() == 0) return false;
  qoPtrList<qocExtension*> list;
  readExtensionList(list, root, pk);
  for (int i = 0; i < list.count(); ++i) {
    // The answer is ignored: a refused name does not stop the others, and the list is dropped
    // afterwards all the same.
    unregisterAssociation(root, list.get(i)->extension, list.get(i)->typeName);
    delete list.get(i);
  }
  removeExtensionList(root, pk);
  return true;
}

bool removeListedLinks(qoStr folder, HKEY__* root, qoStr pk) {
  if (!root) return false;
  qoPtrList<qocShortcut*> list;
  readLinkList(list, root, pk);
  for (int i = 0; i < list.count(); ++i) {
    qocShortcut* record = list.get(i);
    if (record->linkPath.length() > 0) deleteShortcut(folder, record->linkPath.fileTitle());
    delete record;
  }
  return true;
}

bool removeDesktopLinks(HWND__* owner, int scope, qoStr pk) {
  if (pk.length() == 0) return false;
  HKEY__* root = scopeRootKey(scope);
  qoStr folder = desktopFolder(owner, scope);
  if (folder.length() > 0) removeListedLinks(folder, root, pk);
  return removeLinkList(root, pk);
}

void removeProductKeyIfEmpty(int scope, qoStr pk) {
  HKEY__* root = scopeRootKey(scope);
  if (pk.length() == 0 || !root) return;
  qoReg reg(root);
  // While "\exts" or "\links" stands the count is at least 1 and the key stays, so call this after
  // both lists are removed.
  if (reg.subkeyCount(productKey(pk)) <= 0) reg.deleteKey(productKey(pk));
}
