#pragma once
// The registration layer the installer and the uninstaller share: file
// associations under "Software\Classes\" and the two installation records
// below "SOFTWARE\" + product key ("\exts": extension -> type name of each
// registered extension; "\links": desktop list index -> link path of each
// desktop shortcut made), so a later run can take back what an earlier one
// registered. root is HKEY_LOCAL_MACHINE (all users) or HKEY_CURRENT_USER
// (this user), pk the product key text. Nothing here logs; qoReg logs its
// own failures.

#include "qoPtrList.h"
#include "qoStr.h"

struct HKEY__;
struct HWND__;
class qocExtension;
class qocShortcut;

qoStr classesKey();
// "SOFTWARE\" + pk, and its "\exts" and "\links" keys.
qoStr productKey(qoStr pk);
qoStr extensionListKey(qoStr pk);
qoStr linkListKey(qoStr pk);

// Class key type name (empty default, "\DefaultIcon" = "program,icon",
// "\shell", "\shell\open", "\shell\open\command" = "\"program\" \"%1\"") and
// ".extension" = type name, in that order. False for an empty text and at
// the first write that fails (what was written stays).
bool registerAssociation(HKEY__* root, qoStr extension, qoStr typeName, qoStr program,
                         int iconIndex);
// Deletes the trees ".extension" and type name, but only while ".extension"
// still names type name (or is gone): an extension another program has
// taken over keeps both keys. False for an empty text or one that is not a
// single registry name.
bool unregisterAssociation(HKEY__* root, qoStr extension, qoStr typeName);
// SHCNE_ASSOCCHANGED.
void notifyAssociationsChanged();
// "\exts" value extension = type name; the registry's answer.
bool recordExtension(HKEY__* root, qoStr pk, qoStr extension, qoStr typeName);
bool removeExtensionList(HKEY__* root, qoStr pk);
// list (emptied first, its records deleted) gets one record per value of
// "\exts": extension = value name, type name = data. A missing key is an
// empty list. True.
bool readExtensionList(qoPtrList<qocExtension*>& list, HKEY__* root, qoStr pk);
// The same over "\links": number = value name as a decimal, link path = data.
bool readLinkList(qoPtrList<qocShortcut*>& list, HKEY__* root, qoStr pk);
// "\links" value name = folder + "\" + title + ".lnk". False for an empty
// text or a failed write.
bool recordLink(HKEY__* root, qoStr pk, qoStr valueName, qoStr folder, qoStr title);
bool removeLinkList(HKEY__* root, qoStr pk);
// unregisterAssociation of every recorded extension, then removeExtensionList.
// False for an empty pk.
bool removeRegisteredExtensions(HKEY__* root, qoStr pk);
// deleteShortcut(folder, file title of each recorded link path): the link
// of that name in folder, whatever folder the record names. False without
// a root.
bool removeListedLinks(qoStr folder, HKEY__* root, qoStr pk);
// removeListedLinks in the scope's desktop folder, then removeLinkList.
bool removeDesktopLinks(HWND__* owner, int scope, qoStr pk);
// Deletes "SOFTWARE\" + pk when it has no subkeys (its values do not count).
void removeProductKeyIfEmpty(int scope, qoStr pk);
