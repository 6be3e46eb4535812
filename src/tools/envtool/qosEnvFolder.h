#pragma once
// The folder checks of the environment tool. A record's suffix and home
// come from the registry or from typing; an environment folder is only
// ever one named "Tarnwick Melvora" or "Tarnwick Melvora <suffix>", so the
// tool deletes nothing else, whatever a record holds.

class qoStr;

// An empty suffix, or a plain name (isPlainName: the program's file-name
// check, so no separator, wildcard, control byte, dot or blank at either
// end) without "..".
bool isEnvironmentSuffix(qoStr sub);
// The last component of folder is "Tarnwick Melvora" or "Tarnwick Melvora"
// followed by one blank and a suffix that isEnvironmentSuffix allows.
bool isEnvironmentFolder(qoStr folder);
// The folder tree, through the tools' guarded removal, when
// isEnvironmentFolder allows it; true when it is gone.
bool deleteEnvironmentFolder(qoStr folder);
