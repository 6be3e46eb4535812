#pragma once
// Where one instrument file of the built-in sound source is stored and what
// its header says: its kind, name, space and folder in the preset tree, the
// resulting path, the header's codes and texts and the file's identifier.
// Each instrument document holds one; the header record codec fills and
// writes it.
//
// The preset tree lies under the sound folder of the installed host
// (muiMain): work instruments ("vqswork") below its Work Preset folder,
// installed ones ("vqsinst") below its System Preset folder. With no host,
// or a host without a sound folder, every preset folder is the empty text,
// so filePath and dataPath answer empty texts and the saver refuses them.
// A plain record: one thread at a time.

#include "qoStr.h"
#include "suInstId.h"

class suPresetStore {
public:
  static constexpr int kindNone = 0;
  static constexpr int kindWork = 1;
  static constexpr int kindInstalled = 2;

  // Cleared (see clear).
  suPresetStore();
  virtual ~suPresetStore();

  // Every number 0, every text empty, nameFromFile true, extraFlag false,
  // the identifier cleared. True.
  virtual bool clear();
  // Every field of other, the identifier by its copyFrom. True.
  virtual bool copyFrom(const suPresetStore& other);
  // 1 when the path begins with the Work Preset folder, else 2 when it
  // begins with the System Preset folder, else 0. Byte for byte and case
  // sensitive; no backslash is needed after the prefix, so with no sound
  // folder every path counts as a work path (the empty prefix matches).
  virtual int kindOfPath(qoStr path) const;
  // The Work Preset folder for kind 1, the System Preset folder for 2,
  // empty otherwise.
  virtual qoStr presetFolder(int kind) const;
  // "vqswork" for kind 1, "vqsinst" for 2, empty otherwise.
  virtual qoStr extensionOf(int kind) const;
  // Kind 1: Work Preset folder [+ "\" folder] + "\" name ".vqswork";
  // kind 2: System Preset folder [+ "\" space] [+ "\" folder] + "\" name
  // ".vqsinst". Empty when the kind's preset folder is empty; other kinds
  // answer their (empty) preset folder. Empty too, with a trace line, when
  // the place is not safe (isSafelyPlaced) or the path would leave the
  // preset folder through a link: the texts may come from a file.
  virtual qoStr filePath() const;
  // name a safe file name; space (kind 2) and folder empty or safe
  // relative paths (qoFolderPath): joined to the preset folder they name
  // an entry below it and nothing else.
  virtual bool isSafelyPlaced() const;
  // presetFolder(kind) + "\" + name + "." + extensionOf(kind), each text taken
  // as it is.
  virtual qoStr pathFor(int kind, qoStr name) const;
  // Kind 2: "System Preset" [+ " - " space] [+ "/" folder]; kind 1:
  // "Work Preset" [+ " - " folder]; otherwise empty.
  virtual qoStr locationText() const;
  // Empties folder; space = "Work Preset" for kind 1, distSpace for kind 2,
  // empty otherwise. True.
  virtual bool setSpaceFor(int kind);
  // Kind 2 filed under the space, no folder. True.
  virtual bool setInstalled(qoStr space);
  // Kind 1 in space "Work Preset" and the folder. True.
  virtual bool setWork(qoStr folder);
  // Kind 1 only: folder = the argument and path = filePath; true. Other
  // kinds: false, nothing changed.
  virtual bool moveToFolder(qoStr folder);
  // unsavedMark is 1 or the path is empty.
  virtual bool isUnsaved() const;
  // setFromPath(filePath()); false, nothing changed, when filePath is empty.
  virtual bool refreshFromPath();
  // Takes the path: the name from its file title when nameFromFile is set,
  // directory = its folder, a kind of 0 from kindOfPath (a kind already set
  // is kept), and the place from the folder relative to the kind's preset
  // folder: a work instrument's relative folder becomes its folder, an
  // installed one's its space. A folder outside the preset folder (or
  // merely beginning with its bytes) gets setSpaceFor(kind). True.
  virtual bool setFromPath(qoStr path);
  // The sound-data file of filePath (muiMain::soundDataPath: the preset
  // tree mirrored under the sound-data folder, extension "vqsdata"); empty
  // when filePath is.
  virtual qoStr dataPath() const;
  // path lies inside the Work Preset, System Preset or factory preset
  // folder (qoFolderPath's isInsideFolder: normalised, links followed): the
  // only instrument files a path read from a file may load, rebuild the
  // sound data of or delete.
  static bool isPresetFilePath(qoStr path);
  // distPermission below 1 or above 3 (no code, or code 4): the header
  // record then stores the rights notice and contact as empty texts.
  virtual bool isPermissionFree() const;
  // instType 1 keeps its sample data in a separate sound-data file.
  virtual bool hasSoundData() const;
  // After the header record has been read and the record placed from its
  // path: the record describes a stored file now (unsavedMark 0). True.
  virtual bool finishLoad();

  // ---- Fields, in order
  int kind;             // 0 not placed, 1 work instrument, 2 installed
  qoStr name;           // the file name without folder and extension
  bool nameFromFile;    // setFromPath takes name from the path
  int instType;         // instrument type: 1, 5 or 6; 1 has a sound-data file
  int program;          // program code 1-192 ("楽器分類２")
  int category;         // category code 1-18 ("楽器分類１")
  int distPermission;   // distribution permission 1-4 ("楽器配布許可")
  qoStr rightsNotice;   // "著作権表示"
  qoStr contact;        // "連絡先"
  qoStr memo;           // "メモ"
  qoStr space;          // space filed under ("Work Preset" for work ones)
  qoStr folder;         // folder inside the space; may be empty
  bool extraFlag;       // header flag carried into the information list
  qoStr distSpace;      // distribution space recorded in the file
  qoStr directory;      // the folder of path, no trailing backslash
  qoStr path;           // full path of the instrument file; empty until stored
  int fileVersion;      // format version of the file the header came from
  suInstId instId;      // identifier stored in the file
  int unsavedMark;      // 1: not stored yet
  int loadResult;       // result of the last header load, 0 read
};
