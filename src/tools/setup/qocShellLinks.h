#pragma once
// The Windows shell folders an installation touches and the shell links
// (".lnk") made in them: the installer's default folders, the start-menu
// folder of the product, desktop shortcuts, and their removal by the
// uninstaller. Scope 1 is all users (the common folders), 2 this user;
// any other scope selects nothing. Folders never end in "\" unless they are
// a drive root. Failures answer the empty text or false and log nothing;
// the callers turn them into result numbers.

#include "qoStr.h"

struct HWND__;

// CSIDL_WINDOWS; else GetWindowsDirectoryA; else "C:\WINDOWS".
qoStr windowsFolder(HWND__* owner);
// The text before the first ":" plus ":"; fallback when there is no ":" or
// nothing before it.
qoStr driveOfPath(qoStr path, qoStr fallback);
// The drive ("C:") of windowsFolder.
qoStr systemDrive(HWND__* owner);
// CSIDL_PROGRAM_FILES; else defaultProgramFiles.
qoStr programFilesFolder(HWND__* owner);
// defaultProgramFilesOf the system's Windows directory.
qoStr defaultProgramFiles();
// The Windows folder's text up to and including its first ":" and
// "\Program Files"; "C:\Program Files" for an empty text or one without ":".
qoStr defaultProgramFilesOf(qoStr windowsDirectory);
// This user's start-menu programs folder (CSIDL_PROGRAMS); empty on failure.
qoStr programsFolder(HWND__* owner);
// The start-menu programs folder of the scope (common or per-user).
qoStr scopeProgramsFolder(HWND__* owner, int scope);
// Programs folder of the scope + "\" + name; empty for an empty name, another
// scope or a missing shell folder.
qoStr startMenuFolder(HWND__* owner, int scope, qoStr name);
// The desktop folder of the scope; empty for another scope.
qoStr desktopFolder(HWND__* owner, int scope);
// folder + "\" + title + ".lnk", starting target in target's own folder.
// False for an empty text, a title that is no safe file name (qoFileName;
// an error line), a target without a folder, a link path that does not
// fit in 260 UTF-16 characters (no cut name is made) or a failed save.
bool createShortcut(HWND__* owner, qoStr folder, qoStr title, qoStr target);
// Deletes folder + "\" + title + ".lnk" when it exists; true when it is gone.
// False for an empty text or a title that is no safe file name (an error
// line; nothing is deleted).
bool deleteShortcut(qoStr folder, qoStr title);
// Removes a product's start-menu folder with everything in it. Only a
// folder directly below the common or the per-user programs folder is
// removed: a programs folder itself answers true untouched, any other folder
// false. Without force a folder holding files stays (false). A missing
// folder answers true.
bool removeMenuFolder(HWND__* owner, qoStr folder, bool force);
// removeMenuFolder of startMenuFolder(owner, scope, name) when it is not empty.
void removeStartMenuFolder(HWND__* owner, int scope, qoStr name, bool force = true);
