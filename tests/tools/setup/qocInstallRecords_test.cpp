/*
 * Checks the functions that write, list and take back an installation's registry records: file
 * associations, the extension list and the desktop link list under a product's key. What
 * recordExtension and recordLink store is what removeRegisteredExtensions and removeDesktopLinks
 * later work from, so the removal cases first register and record, then alter something, then
 * remove. The first suite covers key names, empty texts and missing lists; the second writes real
 * keys and links, with product keys and extensions that differ from case to case. State in the
 * middle of a case is read with keyExists and isFileAt, while expected registry contents go to
 * qoRegExpect.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qoInstallFixture.h"
#include "qoReg.h"
#include "qoRegExpect.h"
#include "qocExtension.h"
#include "qocInstallRecords.h"
#include "qocShellLinks.h"
#include "qocShortcut.h"

namespace {

const std::string kHkcu = "HKEY_CURRENT_USER\\";
const std::string kClasses = kHkcu + "Software\\Classes\\";

// Opens the key for reading only, so asking never creates it. Any failure to open counts as
// absent.
bool keyExists(HKEY root, const std::string& key) {
  HKEY h = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

template <class T>
void deleteAll(qoPtrList<T*>& list) {
  // The list holds plain pointers and clear only empties it, so the entries are freed first, while
  // they can still be reached.
  for (int i = 0; i < list.count(); ++i) delete list.get(i);
  list.clear();
}

TEST(qocInstallRecords, KeyNames) {
  // Only this name ends in a backslash, so that an extension or type name can be appended to it
  // directly.
  EXPECT_EQ(str(classesKey()), "Software\\Classes\\");
  EXPECT_EQ(str(productKey("P")), "SOFTWARE\\P");
  EXPECT_EQ(str(extensionListKey("P")), "SOFTWARE\\P\\exts");
  EXPECT_EQ(str(linkListKey("P")), "SOFTWARE\\P\\links");
}

TEST(qocInstallRecords, EmptyTextsWriteAndRemoveNothing) {
  EXPECT_FALSE(registerAssociation(HKEY_CURRENT_USER, "qce", "QomvaCheck.empty", "", 0));
  EXPECT_FALSE(registerAssociation(HKEY_CURRENT_USER, "", "QomvaCheck.empty", "C:\\a.exe", 0));
  EXPECT_FALSE(registerAssociation(HKEY_CURRENT_USER, "qce", "", "C:\\a.exe", 0));
  // The calls above leave out one text at a time. Neither key may exist afterwards, which shows
  // the texts are checked before the first write, not between writes.
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Classes\\QomvaCheck.empty"));
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Classes\\.qce"));
  EXPECT_FALSE(unregisterAssociation(HKEY_CURRENT_USER, "", "T"));
  EXPECT_FALSE(unregisterAssociation(HKEY_CURRENT_USER, "e", ""));
  // A type name containing a backslash is refused, since deleting it would reach into a key that
  // other programs share.
  EXPECT_FALSE(unregisterAssociation(HKEY_CURRENT_USER, "e", "CLSID\\{x}"));
  EXPECT_FALSE(recordLink(HKEY_CURRENT_USER, "P", "0", "", "t"));
  EXPECT_FALSE(recordLink(HKEY_CURRENT_USER, "P", "", "C:\\f", "t"));
  EXPECT_FALSE(removeRegisteredExtensions(HKEY_CURRENT_USER, ""));
  EXPECT_FALSE(removeListedLinks("C:\\f", nullptr, "P"));
  EXPECT_FALSE(removeDesktopLinks(nullptr, 2, ""));
}

TEST(qocInstallRecords, AMissingListReadsEmptyAndDropsWhatTheListHeld) {
  qoPtrList<qocExtension*> extensions;
  // An entry is put in beforehand so that a count of 0 proves the reader emptied the list. A
  // missing key counts as an empty list, not as a failure.
  extensions.append(new qocExtension());
  EXPECT_TRUE(readExtensionList(extensions, HKEY_CURRENT_USER, "qomva check no such product"));
  EXPECT_EQ(extensions.count(), 0);
  qoPtrList<qocShortcut*> links;
  links.append(new qocShortcut());
  EXPECT_TRUE(readLinkList(links, HKEY_CURRENT_USER, "qomva check no such product"));
  EXPECT_EQ(links.count(), 0);
}

// ---- In the prefix copy ----

TEST(qocInstallRecordsRegistry, AnAssociationWritesItsSixKeys) {
  QO_REGISTRY_CASE();
  // The six keys are the type, its DefaultIcon, shell, shell\open and shell\open\command, and the
  // extension's own key. The 1 is the icon number that ends up after the comma.
  ASSERT_TRUE(registerAssociation(HKEY_CURRENT_USER, "qcx", "QomvaCheck.qcx",
                                  "C:\\Program Files\\Tarnwick\\qomva.exe", 1));
  std::string type = kClasses + "QomvaCheck.qcx";
  qoRegExpect::query(type);
  qoRegExpect::text(type, "@", "");
  qoRegExpect::text(type + "\\DefaultIcon", "@", "C:\\Program Files\\Tarnwick\\qomva.exe,1");
  qoRegExpect::text(type + "\\shell", "@", "");
  qoRegExpect::text(type + "\\shell\\open", "@", "");
  // The path has spaces, so it is quoted in the command, while the icon value above keeps it bare.
  qoRegExpect::text(type + "\\shell\\open\\command", "@",
                    "\"C:\\Program Files\\Tarnwick\\qomva.exe\" \"%1\"");
  qoRegExpect::query(kClasses + ".qcx");
  qoRegExpect::text(kClasses + ".qcx", "@", "QomvaCheck.qcx");
}

TEST(qocInstallRecordsRegistry, AWriteTheRegistryRefusesAnswersFalse) {
  QO_REGISTRY_CASE();
  // Longer than the 255 characters a registry key name may have, so each of the three writes below
  // fails.
  std::string longName(300, 'k');
  EXPECT_FALSE(registerAssociation(HKEY_CURRENT_USER, "qcl", longName.c_str(), "C:\\a\\b.exe", 0));
  EXPECT_FALSE(recordExtension(HKEY_CURRENT_USER, longName.c_str(), "qcl", "QomvaCheck.qcl"));
  EXPECT_FALSE(recordLink(HKEY_CURRENT_USER, longName.c_str(), "0", "C:\\f", "t"));
  // Nothing reached ".qcl": the class key failed first.
  qoRegExpect::query(kClasses + ".qcl");
}

TEST(qocInstallRecordsRegistry, RemovalKeepsWhatAnotherProgramTookOver) {
  QO_REGISTRY_CASE();
  HKEY root = HKEY_CURRENT_USER;
  const char* pk = "qomva check records";
  ASSERT_TRUE(registerAssociation(root, "qca", "QomvaCheck.qca", "C:\\a\\q.exe", 0));
  ASSERT_TRUE(recordExtension(root, pk, "qca", "QomvaCheck.qca"));
  ASSERT_TRUE(registerAssociation(root, "qcb", "QomvaCheck.qcb", "C:\\a\\q.exe", 0));
  ASSERT_TRUE(recordExtension(root, pk, "qcb", "QomvaCheck.qcb"));
  // Another program takes ".qcb" over.
  qoReg reg(root);
  // The extension now names another type, while the product's list still records QomvaCheck.qcb
  // for it. Removal has to compare the two before deleting.
  ASSERT_TRUE(reg.setDefault("Software\\Classes\\.qcb", "Other.qcb"));
  // A recorded type that is not one key name is never deleted.
  ASSERT_TRUE(reg.setDefault("Software\\Classes\\.qcc", "CLSID\\{qomva-check}"));
  ASSERT_TRUE(reg.setDefault("Software\\Classes\\CLSID\\{qomva-check}", "kept"));
  // Here the record and the extension's value agree, so only the backslash in the type name can
  // keep the key from being deleted.
  ASSERT_TRUE(recordExtension(root, pk, "qcc", "CLSID\\{qomva-check}"));

  qoPtrList<qocExtension*> list;
  ASSERT_TRUE(readExtensionList(list, root, pk));
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(str(list.get(0)->extension), "qca");
  EXPECT_EQ(str(list.get(0)->typeName), "QomvaCheck.qca");
  deleteAll(list);

  // Answers true although just one of the three associations is deleted; leaving the other two
  // alone is not an error.
  EXPECT_TRUE(removeRegisteredExtensions(root, pk));
  EXPECT_FALSE(keyExists(root, "Software\\Classes\\.qca"));
  EXPECT_FALSE(keyExists(root, "Software\\Classes\\QomvaCheck.qca"));
  // The product's list goes as a whole, including the records of associations that were left in
  // place.
  EXPECT_FALSE(keyExists(root, "SOFTWARE\\qomva check records\\exts"));
  qoRegExpect::query(kClasses + ".qca");
  qoRegExpect::query(kClasses + "QomvaCheck.qca");
  qoRegExpect::query(kClasses + ".qcb");
  qoRegExpect::text(kClasses + ".qcb", "@", "Other.qcb");
  // The type stays complete too: once its extension has been taken over, removal touches neither
  // of the two keys.
  std::string b = kClasses + "QomvaCheck.qcb";
  qoRegExpect::query(b);
  qoRegExpect::text(b, "@", "");
  qoRegExpect::text(b + "\\DefaultIcon", "@", "C:\\a\\q.exe,0");
  qoRegExpect::text(b + "\\shell", "@", "");
  qoRegExpect::text(b + "\\shell\\open", "@", "");
  qoRegExpect::text(b + "\\shell\\open\\command", "@", "\"C:\\a\\q.exe\" \"%1\"");
  qoRegExpect::query(kClasses + ".qcc");
  qoRegExpect::text(kClasses + ".qcc", "@", "CLSID\\{qomva-check}");
  qoRegExpect::query(kClasses + "CLSID\\{qomva-check}");
  qoRegExpect::text(kClasses + "CLSID\\{qomva-check}", "@", "kept");
  qoRegExpect::query(kHkcu + "SOFTWARE\\qomva check records");
}

TEST(qocInstallRecordsRegistry, LinkRecordsNameTheLinkInTheScopesDesktop) {
  QO_REGISTRY_CASE();
  HKEY root = HKEY_CURRENT_USER;
  const char* pk = "qomva check links";
  TempPackage elsewhere("elsewhere");
  std::string desktop = str(desktopFolder(nullptr, 2));
  ASSERT_TRUE(createShortcut(nullptr, desktop.c_str(), "qomva check a", "C:\\a\\q.exe"));
  ASSERT_TRUE(createShortcut(nullptr, desktop.c_str(), "qomva check b", "C:\\a\\q.exe"));
  ASSERT_TRUE(createShortcut(nullptr, elsewhere.folder.c_str(), "qomva check a", "C:\\a\\q.exe"));
  // Recorded with another folder: the desktop's link of that title goes.
  ASSERT_TRUE(recordLink(root, pk, "0", elsewhere.folder.c_str(), "qomva check a"));
  // Recorded as "2" with no "1" before it. Reading back gives the numbers 0 and 2, so gaps are
  // kept.
  ASSERT_TRUE(recordLink(root, pk, "2", desktop.c_str(), "qomva check b"));
  qoPtrList<qocShortcut*> list;
  ASSERT_TRUE(readLinkList(list, root, pk));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.get(0)->number, 0);
  EXPECT_EQ(str(list.get(0)->linkPath), elsewhere.folder + "\\qomva check a.lnk");
  EXPECT_EQ(list.get(1)->number, 2);
  EXPECT_EQ(str(list.get(1)->linkPath), desktop + "\\qomva check b.lnk");
  deleteAll(list);
  qoRegExpect::query(kHkcu + "SOFTWARE\\qomva check links");
  // The copy is made before the removal below deletes the records, so that their contents can
  // still be checked under another key.
  EXPECT_TRUE(snapshotKey(root, "SOFTWARE\\qomva check links", "qomva check snapshot\\links"));
  qoRegExpect::query(kHkcu + "qomva check snapshot\\links");
  qoRegExpect::text(kHkcu + "qomva check snapshot\\links\\links", "0",
                    elsewhere.folder + "\\qomva check a.lnk");
  qoRegExpect::text(kHkcu + "qomva check snapshot\\links\\links", "2",
                    desktop + "\\qomva check b.lnk");

  // Removal takes the file name from the record but looks for it in the scope's desktop. The link
  // recorded under elsewhere therefore costs the desktop its "qomva check a", and the file in
  // elsewhere stays.
  EXPECT_TRUE(removeDesktopLinks(nullptr, 2, pk));
  EXPECT_FALSE(isFileAt(desktop + "\\qomva check a.lnk"));
  EXPECT_FALSE(isFileAt(desktop + "\\qomva check b.lnk"));
  EXPECT_TRUE(isFileAt(elsewhere.folder + "\\qomva check a.lnk"));
  EXPECT_FALSE(keyExists(root, "SOFTWARE\\qomva check links\\links"));
}

TEST(qocInstallRecordsRegistry, TheProductKeyGoesOnlyWithoutSubkeys) {
  QO_REGISTRY_CASE();
  const char* pk = "qomva check product";
  ASSERT_TRUE(recordExtension(HKEY_LOCAL_MACHINE, pk, "qcp", "QomvaCheck.qcp"));
  qoReg reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.setString("SOFTWARE\\qomva check product", "value", "does not count"));
  // The key still has its exts subkey, so it is kept.
  removeProductKeyIfEmpty(1, pk);
  EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\qomva check product\\exts"));
  removeProductKeyIfEmpty(2, pk);  // another root: nothing there
  ASSERT_TRUE(removeExtensionList(HKEY_LOCAL_MACHINE, pk));
  // With the list gone only the value written above is left. Values do not count, so the key is
  // deleted now.
  removeProductKeyIfEmpty(1, pk);
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\qomva check product"));
  removeProductKeyIfEmpty(0, pk);
  // An empty product name would make the key path SOFTWARE itself, and scope 0 above has no
  // registry root; both calls only have to return without harm.
  removeProductKeyIfEmpty(1, "");
  qoRegExpect::query("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check product");
}

}  // namespace
