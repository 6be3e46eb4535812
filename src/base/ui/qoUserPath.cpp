/*
 * Reads and writes the registry default value that holds a user's data path, and looks up the
 * program registered for a file extension. Storing takes the personal folder and goes through
 * writeUserPath, which builds its key as readUserPath does, so a stored path is found again.
 */
#include "qoUserPath.h"

#include <windows.h>

#include "qoFileAccess.h"
#include "qoReg.h"
#include "qoStr.h"
#include "qoTextScan.h"

static qoStr userPathKey(const qoStr& name) { return qoStr("Software\\") + name + "\\path.user"; }

qoStr readUserPath(qoStr name) {
  if (name.length() == 0) return qoStr("");
  return qoReg(HKEY_CURRENT_USER).getDefault(userPathKey(name));
}

int writeUserPath(qoStr name, qoStr path) {
  if (name.length() == 0) return 2;
  return qoReg(HKEY_CURRENT_USER).setDefault(userPathKey(name), path) ? 0 : 4;
}

int storeUserPath(HWND window, qoStr name) {
  if (name.length() == 0) return 2;
  qoStr folder = qoFileAccess().personalFolder(window);
  if (folder.length() == 0) return 3;
  return writeUserPath(name, folder + "\\" + name);
}

qoStr associatedProgram(qoStr extension) {
  if (extension.length() == 0) return qoStr("");
  // Two lookups: the extension's key names a file class, and the class holds the command. If .txt
  // names txtfile, the second key is txtfile\shell\open\command.
  qoReg classes(HKEY_CLASSES_ROOT);
  qoStr fileClass = classes.getDefault(qoStr(".") + extension);
  if (fileClass.length() == 0) return qoStr("");
  qoStr command = classes.getDefault(fileClass + "\\shell\\open\\command");
  if (command.length() == 0) return qoStr("");
  // A quoted program path ends at its closing quote; an unquoted one runs to
  // the first quote or the end, its first character included.
  const char* start = command.text();
  if (*start == '"') ++start;
  qoStr program;
  readUntil(start, '"', &program);
  return program.length() > 0 ? program : qoStr("");
}
