#pragma once
// Path texts of the companion tools: backslash-separated Shift-JIS paths,
// where a trail byte 0x5C is never taken for a separator. No state, no log.

class qoStr;

// A copy without every trailing "\".
qoStr stripTrailingBackslashes(qoStr path);
// A bare drive ("C:") gets its root backslash; any other text, the empty
// one included, is answered unchanged.
qoStr withRootBackslash(qoStr path);
// c + text + c.
qoStr enclosedIn(qoStr text, char c);
// The part of path behind folder and its separator (from index
// length(folder) + 1); empty when path is not longer than folder. The
// folder is not compared.
qoStr relativePath(qoStr folder, qoStr path);
// When the last component of folder (trailing "\" skipped) equals name byte
// for byte: folder up to the "\" before that component (empty when there is
// none); otherwise folder unchanged.
qoStr parentIfLastIs(qoStr folder, qoStr name);
// The last component of path (trailing "\" skipped); empty when no "\"
// stands before it, so a bare name has no folder above it.
qoStr lastComponent(qoStr path);

// One path component: a safe file name (qoFileName): not empty, not "."
// or "..", without "\", "/", ":", wildcards, control bytes, a dot or blank
// at either end or a device name.
bool isPlainName(qoStr text);
// Plain names joined by single "\": no drive, no root, no empty component.
// The empty text is no such path.
bool isRelativeNamePath(qoStr text);
// A registry key name: not empty, not "." or "..", without "\".
bool isRegistryName(qoStr text);
