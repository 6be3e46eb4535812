#pragma once
// Paths that a file, the registry or a record gives, checked against the
// folder they belong to. A stored text is joined to a folder only when it
// names an entry of that folder (qoFileName for one name, isSafeRelativePath
// for names below it), and a path is opened or written only when it lies
// inside its folder after normalisation and after links are followed
// (isInsideFolder). Shift-JIS paths: a trail byte 0x5C is never taken for a
// separator. No state, no log lines.

#include <string>

class qoStr;

// ASCII letters upper-cased; double-byte characters kept as they are (a
// trail byte is never taken for a letter): how two paths are compared.
std::string caseFolded(const std::string& text);

// Safe file names (isSafeFileName) joined by single "\": no drive, no
// root, no empty, "." or ".." component. The empty text is no such path.
bool isSafeRelativePath(qoStr text);

// "\\host\share...", "//host/share..." and the device and long forms
// ("\\?\", "\\.\"), with either slash: opening one on Windows may reach
// another machine (and hand it the user's credentials) or a device.
bool isNetworkPath(qoStr path);

// The absolute form of path with "." and ".." steps resolved and the ends
// Windows drops removed (GetFullPathName); empty for the empty text or one
// the system cannot make absolute.
qoStr normalisedPath(qoStr path);

// The path of an existing file or folder as the file system resolves it
// (links, junctions and mounted folders followed), without the "\\?\"
// prefix and without a trailing "\" ("\\?\UNC\host\x" becomes "\\host\x");
// empty when the entry cannot be opened.
qoStr resolvedPath(qoStr path);

// True when path lies strictly below folder: both normalised, then compared
// without regard to ASCII letter case at a separator; and again with the
// deepest existing folder of each resolved (resolvedPath) and the rest
// appended, so a link or junction inside folder that leads out of it
// refuses the path. False for a network path, an empty folder or path, and
// when a resolution the check needs fails.
bool isInsideFolder(qoStr folder, qoStr path);
