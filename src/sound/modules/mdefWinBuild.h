#pragma once
// The dialog "音源定義の作成": compiles the definition texts of one module
// sub-folder of the source root (or of every sub-folder, "全て") into a
// ".mdef" file of the same name in the output root. A build reads the
// folder's texts in a fixed order into one definition and saves it through
// the definition writer; a build that fails at any step writes nothing, so
// a module's working file stays as it was. The readers share the syntax of
// all definition texts: Shift-JIS lines of at most 1023 bytes (a longer
// line arrives in chunks), TAB-separated columns (a run of TABs counts as
// one, leading TABs are indentation), keyword sections with "{" ... "}"
// bodies, unknown keys ignored. Messages go through the message service,
// owned by the dialog's window. Interface thread only; log tag
// "mdefWinBuild".

#include <cstdio>
#include <functional>

#include "mdefDef.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoStrList.h"
#include "qoWinCombo.h"
#include "qoWinDialog.h"

class mdefControlBase;
class mdefControlList;
class mdefCellList;
class mdefGroup;
class mdefListItemList;
class mdefOffset;
class mdefOutForm;
class mdefParam;
class mdefSegMap;
class mdefSegment;
class mdefSegmentList;
class mdefTable;
class mdefVarMsbLsbParamSet;
class mdefVarNoParamSet;
class mdefValueBinding;

class mdefWinBuild : public qoWinDialog {
public:
  // Identifiers of the module list and the status text.
  enum { kModuleListId = 1001, kStatusId = 1002 };

  mdefWinBuild();
  ~mdefWinBuild() override;

  // The warning that fileName names a segment block that does not exist;
  // false.
  virtual bool reportMissingSegment(qoStr fileName, qoStr blockName);
  // "全て", then the whole name of every sub-folder of the source root. True.
  virtual bool fillModuleList();
  // The selected module, or all for "全て" (also when nothing is selected);
  // then the completion box, whatever the builds answered. True.
  virtual bool buildSelected();
  // The definition reset and both group lists emptied. True.
  virtual bool resetModel();
  // Builds the sub-folder of that name into its ".mdef" file; true once the
  // file is saved.
  virtual bool buildModule(qoStr moduleName);
  // The build steps after the information file, in order; false at the
  // first step that fails.
  virtual bool runSteps(qoStr folder);
  // A lone "-" becomes the empty text. True.
  virtual bool dashToEmpty(qoStr& text);
  // Lines up to one whose first field, not skipping TABs, is "}", or the
  // end of the file. True.
  virtual bool skipBlock(FILE* file);

  // Module information and the reset and set-up sections.
  virtual bool readInfo(qoStr folder, int* major, int* minor);
  virtual qoStr readMemo(FILE* file);
  virtual bool readReset(qoStr folder);
  virtual bool readCommandSection(FILE* file, int scope, int sectionCode, qoStr rest);
  // The standard virtual-part segment among the channel segments. True.
  virtual bool addVirtualPart();
  // Tones, instrument groups, programs and keys, and the outside lists.
  virtual bool readTones(qoStr folder);
  virtual bool readInstGroups(qoStr folder);
  virtual bool readInstPrograms(qoStr folder);
  virtual bool readIntgr7Insts(qoStr folder);
  virtual bool readIntgr7InstFile(qoStr path);
  virtual bool readSd50Insts(qoStr folder);
  virtual bool readSd50InstFile(qoStr path);
  virtual bool readInstKeys(qoStr folder);
  virtual bool readIntgr7Notes(qoStr folder);
  virtual bool readIntgr7NoteFile(qoStr path);
  virtual bool readSd50Notes(qoStr folder);
  virtual bool readSd50NoteFile(qoStr path, int msb, int lsb, int firstKey);
  // Segments, segment maps and output messages.
  virtual bool readSeg(qoStr folder);
  virtual bool readSegBlock(FILE* file, qoStr rest, mdefSegmentList& segments);
  virtual bool readSegMap(qoStr folder);
  virtual bool readSegMapBlock(FILE* file, mdefSegMap& map);
  virtual bool readExFmt(FILE* file);
  virtual bool readOutBlock(FILE* file, qoStr rest, int scope);
  virtual bool readOut(qoStr folder);
  // Interface pages, the channel strip and the item control files.
  virtual bool readGui(qoStr folder);
  virtual bool readChList(FILE* file);
  virtual bool readFixedPage(FILE* file, qoStr rest, int scope, mdefControlList& pages);
  virtual bool readBankPage(FILE* file, qoStr rest, int scope, mdefControlList& pages, qoStr folder);
  virtual bool readProgramPage(FILE* file, qoStr rest, int scope, mdefControlList& pages, qoStr folder);
  virtual bool readBankControls(qoStr path, qoStr listName, mdefListItemList& params, mdefCellList& cells);
  virtual bool readProgramControls(qoStr path, qoStr listName, mdefListItemList& params, mdefCellList& cells);
  virtual bool layoutFixedPage(FILE* file, int scope, mdefCellList& cells);
  virtual bool layoutVarPage(FILE* file, int scope, mdefCellList& cells, mdefControlBase& page);
  virtual qoStr readControlWidth(qoStr rest, int controlType, qoStr* width);
  virtual mdefValueBinding* readControlDef(qoStr rest, int controlType, int scope, qoStr* label, bool* hasTable);
  virtual bool readBankList(qoStr folder, qoStr listFolder, qoStr passOn, qoStr second, mdefVarMsbLsbParamSet& list);
  virtual bool readProgramList(qoStr folder, qoStr listFolder, qoStr passOn, qoStr second, mdefVarNoParamSet& list);
  // The system and channel command lists.
  virtual bool readCmd(qoStr folder);
  virtual bool readSysCmdList(FILE* file);
  virtual bool readChCmdList(FILE* file);
  virtual int sysCmdCode(qoStr word);
  virtual int chCmdCode(qoStr word);
  // Lookups among what is read so far.
  virtual mdefSegment* findSegment(int scope, qoStr key);
  virtual mdefParam* findSegParam(const mdefSegment* segment, qoStr key);
  virtual qoStr segParamLabel(const mdefSegment* segment, qoStr key);
  // 1 for a group in the instrument groups, 2 in the drum groups, else 0.
  virtual int groupKind(const mdefGroup* group);
  // Value tables and offset tables.
  virtual bool readTables(qoStr folder);
  virtual bool readTableBlock(FILE* file, mdefTable& table);
  virtual bool readOfs(qoStr folder);
  virtual bool readOfsBlock(FILE* file, mdefOffset& table);
  // One output message from a line past its first column; none for an
  // unknown kind word. The caller owns it.
  virtual mdefOutForm* parseOutMsg(qoStr text);
  virtual int addressModeCode(qoStr word);
  virtual int controlTypeCode(qoStr word);
  virtual int offsetValue(qoStr word);
  // Virtual instruments and percussion.
  virtual bool readVirtualInsts(qoStr folder);
  virtual bool readVinst(qoStr path);
  virtual bool readVperc(qoStr path);
  virtual int instKindCode(qoStr word);
  virtual bool setFolders(qoStr sourceRoot, qoStr outputRoot);

  bool onInitDialog(HWND dialog) override;
  // 1 builds and ends with OK, 2 ends with cancel.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  // The common syntax of the definition texts.
  // The next line of a definition text into buf (1024 bytes; a longer line
  // arrives in chunks), without its line end; false at the end.
  static bool readLine(FILE* file, char* buf);
  // The first field of a line after its indentation; rest, when given,
  // receives where the next field starts.
  static qoStr firstField(const char* line, const char** rest = nullptr);
  // A field that opens a "//" comment line.
  static bool isComment(const qoStr& field);
  // The sections of the keyword file at path: every line whose first field
  // is not empty, a "//" comment or a "{" block (skipped with skipBlock)
  // goes to take with the open file, that field, the whole line and where
  // its next field starts. take answers false to end the reading with
  // false. A missing file is optional: true.
  bool readSections(qoStr path,
                    const std::function<bool(FILE* file, const qoStr& field, const char* line, const char* rest)>& take);

  qoStr sourceRoot;  // one sub-folder per module
  qoStr outputRoot;  // receives the ".mdef" files
  qoWinCombo moduleList;
  mdefDef definition;  // reset before each module
  qoStrList moduleFolders;  // full paths, in the order listed
  // While one module builds: the groups "inst-group.txt" marks "inst" and
  // "drum" (not owned; they live in the definition).
  qoPtrList<mdefGroup*> instGroups;
  qoPtrList<mdefGroup*> drumGroups;
};
