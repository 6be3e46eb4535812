#pragma once
// Start-up lookups in the registry: the folder of a user's data, kept per
// Windows user under HKEY_CURRENT_USER "Software\<name>\path.user" (its
// default value), and the program Windows opens files of an extension with.
// Stateless; nothing is logged beyond what the registry access logs.

struct HWND__;
class qoStr;

// The stored per-user path of the product key name; empty when name is
// empty (the registry is not read then) or nothing is stored.
qoStr readUserPath(qoStr name);
// 0 stored, 2 empty name, 4 the registry write failed.
int writeUserPath(qoStr name, qoStr path);
// Stores the personal folder + "\" + name as the per-user path. 0 stored,
// 2 empty name, 3 no personal folder, 4 the registry write failed.
int storeUserPath(HWND__* window, qoStr name);
// The program of the open command of extension (without the dot), from
// HKEY_CLASSES_ROOT; empty when any step finds nothing.
qoStr associatedProgram(qoStr extension);
