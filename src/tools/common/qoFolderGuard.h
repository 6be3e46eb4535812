#pragma once
// The one road by which the companion tools delete a folder tree named by a
// registry record: a record may be stale, hand-edited or hostile, so the
// folder is checked first and the walk never follows a link out of it.
// Shift-JIS paths; a trail byte 0x5C is never taken for a separator.

class qoStr;

// The name the installer gives the product's folder below the base the
// user chooses; the user-environment folders start with it too.
extern const char* const kProductFolderName;

// True when the folder may be deleted as a tree: an absolute drive path
// ("X:\name..."), every component a plain name (no ".", "..", "/" or ":"),
// not a drive root, no component below the root a reparse point (a
// junction or link), an existing folder's path as the file system resolves
// it equal to the path given (ASCII letter case aside), and neither equal
// to nor the parent of the Windows, system, Program Files, programs,
// start-menu, desktop, documents, pictures, music, video, favourites,
// profile or application-data folder of either scope (compared without
// regard to ASCII letter case). A folder
// that does not exist passes when the rest holds: there is nothing to
// delete. A component whose attributes cannot be read for another reason
// than its absence is refused.
bool isRemovableFolder(qoStr folder);
// isRemovableFolder, and the last component is kProductFolderName byte
// for byte: the only folder the uninstaller deletes as a tree.
bool isRemovableInstallFolder(qoStr folder);
// isRemovableFolder, and either the last component is kProductFolderName or
// folder is recorded, the folder the installer's own options record names
// (compared as isRemovableFolder compares, without trailing separators): a
// setup that gave its folder another name can be removed, while a record
// naming another folder than the installer's is still refused. An empty
// recorded matches nothing.
bool isRemovableRecordedFolder(qoStr folder, qoStr recorded);
// True when a walk from top to path would pass through a link: a
// component of path below top (path itself included) is a reparse point,
// or path does not begin with top and its separator.
bool passesThroughLink(qoStr top, qoStr path);
// Deletes the folder and everything below it when isRemovableFolder allows
// it (else logs and answers false, nothing touched). A reparse point below
// it is removed as an entry, never entered, so a link's target keeps its
// files; a link that cannot be removed stays, and so do its parents. True
// when the folder is gone.
bool removeFolderTree(qoStr folder);
