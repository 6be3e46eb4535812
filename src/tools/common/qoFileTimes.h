#pragma once
// File times of the uninstaller's library.

struct _FILETIME;
class qoStr;

// Creation, last access and last write time of the file at path into the
// three (each may be none). False when the file cannot be opened for
// reading without sharing.
bool fileTimes(qoStr path, _FILETIME* creation, _FILETIME* lastAccess, _FILETIME* lastWrite);
// -1 when a is earlier, 0 when equal, 1 when later.
int compareFileTimes(const _FILETIME* a, const _FILETIME* b);
