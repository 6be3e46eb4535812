#pragma once
// One file or folder name (never a path) made from a text the program does
// not control: a file's contents, the clipboard, the registry or a typed
// name. Joined to a folder, a safe name names an entry of that folder and
// nothing else: it carries no separator, no drive or stream, no wildcard,
// nothing Windows drops from its end and no device.
//
// A Shift-JIS double-byte character is kept whole: its trail byte may be
// 0x5C ('\') or 0x7C ('|') as in 表 or ポ and is no separator. A lead byte
// without a trail byte is refused, as it would swallow the separator that a
// caller appends. No state, no log lines.

class qoStr;

// Not empty; no '\', '/', ':', '*', '?', '"', '<', '>', '|', no byte below
// 0x20 and no 0x7F; no dot or blank first or last; no device name (CON,
// PRN, AUX, NUL, COM1..COM9, LPT1..LPT9 in any letter case, alone or
// before an extension: "nul.txt", "CON .txt").
bool isSafeFileName(qoStr text);

// For a name the program makes itself (a copy named after a file title, a
// proposed export name): text unchanged when it is safe; otherwise each
// refused byte, each lone lead byte and each dot or blank at either end
// becomes '_', a device name gets '_' in front and the empty text becomes
// "_". The answer is always safe.
qoStr safeFileName(qoStr text);

// The file title of path (qoStr::fileTitle) made a safe name, for names
// proposed or made after a document's path, which may come from the recent
// files or the command line; empty when the path has no title.
qoStr safeFileTitle(qoStr path);
