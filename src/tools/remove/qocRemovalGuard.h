#pragma once
// Which recorded install folders the uninstaller may empty. The folder
// comes from the registry, so it is checked before anything is touched:
// an absolute drive path ("X:\name\...") of plain names only, not a drive
// root, not a reparse point, and neither equal to nor above any Windows,
// system, Program Files, programs, start-menu, desktop, documents,
// profile or application-data folder of the user or of all users.
// Compared without case, short names expanded where the folder exists.

#include "qoStrList.h"

// The folder without trailing "\" when it may be removed; false otherwise.
bool checkRemovalFolder(qoStr folder, qoStr* checked);
// Every shell folder the check protects, as the system names them.
qoStrList protectedFolders();
