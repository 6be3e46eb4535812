#pragma once
// The one road by which the companion tools delete a folder tree named by a
// registry record: a record may be stale, hand-edited or hostile, so the
// folder is checked first and the walk never follows a link out of it.
// Shift-JIS paths; a trail byte 0x5C is never taken for a separator.

class qoStr;

// True when the folder may be deleted as a tree: an absolute drive path
// ("X:\name..."), every component a plain name (no ".", "..", "/" or ":"),
// not a drive root, not a reparse point (a junction or link), and neither
// equal to nor the parent of the Windows, system, Program Files, programs,
// start-menu, desktop, documents, profile or application-data folder of
// either scope (compared without regard to ASCII letter case).
bool isRemovableFolder(qoStr folder);
// Deletes the folder and everything below it when isRemovableFolder allows
// it (else logs and answers false, nothing touched). A reparse point below
// it is removed as an entry, never entered, so a link's target keeps its
// files; a link that cannot be removed stays, and so do its parents. True
// when the folder is gone.
bool removeFolderTree(qoStr folder);
