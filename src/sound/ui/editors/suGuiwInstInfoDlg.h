#pragma once
// The dialog "Audio 楽器情報" / "Audio 楽器の保存": the user fills in the
// information record of an audio instrument (name, two-level category,
// memo, storage folder, distribution settings, rights notice and contact)
// and saves the instrument to its file or under a new name. Every edit goes
// into the instrument's record at once and is never undone, so any way of
// closing keeps it; only a successful save ends the run with OK.
// Interface thread only.

#include "midiGmNameTable.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoStr.h"
#include "qoWinDropList.h"
#include "suGuiwSoundDialog.h"

class suGuiwPlaceListDlg;
class suInstFile;
class suWs;

class suGuiwInstInfoDlg : public suGuiwSoundDialog {
public:
  enum {
    kCategoryId = 1578,
    kProgramId = 1579,
    kFolderId = 1580,
    kSpaceId = 1581,
    kPermissionId = 1582,
    kNameId = 1583,
    kRightsId = 1584,
    kContactId = 1585,
    kMemoId = 1586,
    kNameFromFileId = 1587,
    kFetchId = 1588,
    kFolderListId = 1590,
    kSpaceListId = 1591,
    kDistributeId = 1592,
    kSaveId = 1593,
    kSaveAsId = 1594,
    kOkId = 1596,
    kCancelId = 1597,
    kCloseId = 1598,
  };
  static constexpr int kModeInfo = 0;
  static constexpr int kModeSave = 1;
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 400;

  suGuiwInstInfoDlg();
  ~suGuiwInstInfoDlg() override;

  // Stores the three; mode 0 titles "Audio 楽器情報 - name", mode 1
  // "Audio 楽器の保存 - name". Any other mode answers false with the title
  // unset. Then the folder choices are filled and a distribution space that
  // names no place of the preset list is cleared. True.
  virtual bool setup(suWs* workstation, suInstFile* document, int dialogMode);

  // 600 x 400.
  bool preferredSize(int& width, int& height) override;
  // The controls of the mode, layout, the fixed lists, refreshFields.
  bool onBuildContent() override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // value is the chosen row for the lists. Nothing but the ending buttons
  // acts without an instrument.
  virtual bool onCommand(int id, int value);
  virtual bool onEditCommitted(int id, qoStr text);
  // The record into the controls, then updateEnabled.
  virtual bool refreshFields();
  virtual bool updateEnabled();
  virtual bool layout();

  // The choice lists: values are codes, or position + 1 in the preset list
  // for folders and spaces (0 the empty entry).
  virtual bool fillCategoryChoices();
  virtual bool fillProgramChoices();
  virtual bool fillFolderChoices();
  virtual bool fillSpaceChoices();
  virtual bool fillPermissionChoices();
  // The text a space entry is shown and stored as: "space/folder", or the
  // space alone.
  static qoStr spaceChoiceText(qoStr space, qoStr folder);

  // ﾌｫﾙﾀﾞﾘｽﾄ編集 and ｽﾍﾟｰｽﾘｽﾄ編集: the place editor runs, its choice is taken
  // after OK, and a folder or space no longer on disk is dropped.
  virtual bool editFolderList();
  virtual bool editSpaceList();
  // Runs a place editor over this dialog in its colours (the tests' seam).
  virtual int runPlaceList(suGuiwPlaceListDlg& editor);
  // 上書き保存 and 名前を付けて保存: a save that succeeds refreshes the score
  // views and ends with OK; a failed one leaves the dialog as it is.
  virtual bool saveToFile();
  virtual bool saveAsNew();

  suWs* ws;                 // not owned
  suInstFile* instrument;   // not owned
  int mode;
  midiGmNameTable names;

  qoCtrlType24 nameFromFileCheck;  // 1587
  qoCtrlType1 nameFromFileLabel;
  qoCtrlType1 nameLabel;
  qoCtrlType20 nameField;  // 1583
  qoCtrlType1 categoryLabel;
  qoCtrlType7 categoryField;  // 1578
  qoCtrlType1 programLabel;
  qoCtrlType7 programField;  // 1579
  qoCtrlType1 memoLabel;
  qoCtrlType20 memoField;  // 1586
  qoCtrlType1 folderLabel;
  qoCtrlType7 folderField;  // 1580
  qoCtrlType3 folderListButton;  // 1590
  qoCtrlType24 distributeCheck;  // 1592
  qoCtrlType1 distributeLabel;
  qoCtrlType1 spaceLabel;
  qoCtrlType7 spaceField;  // 1581
  qoCtrlType3 spaceListButton;  // 1591
  qoCtrlType1 permissionLabel;
  qoCtrlType7 permissionField;  // 1582
  qoCtrlType1 rightsLabel;
  qoCtrlType20 rightsField;  // 1584
  qoCtrlType3 fetchButton;  // 1588
  qoCtrlType1 contactLabel;
  qoCtrlType20 contactField;  // 1585
  qoCtrlType3 saveAsButton;  // 1594
  qoCtrlType3 saveButton;    // 1593 (save mode)
  qoCtrlType3 closeButton;   // 1598 (save mode)
  qoCtrlType3 okButton;      // 1596 (information mode)
  qoCtrlType3 cancelButton;  // 1597 (information mode)

  qoWinDropList categoryList;
  qoWinDropList programList;
  qoWinDropList folderList;
  qoWinDropList spaceList;
  qoWinDropList permissionList;

private:
  // Whether the text is the label of one of the list's entries.
  static bool listHasLabel(const qoChoiceList& choices, qoStr label);
  bool chooseFolder(int row);
  // The record's moveToFolder, refused (logged, nothing changed) for a work
  // instrument whose name is no plain file name: the new path is composed
  // from the name, so "..\x", "a/b" or "a:b" would file it elsewhere.
  bool moveToFolder(qoStr folder);
  bool chooseSpace(int row);
  bool chooseCode(const qoChoiceList& choices, int row, int& code);
  // Opens a list under its field with the entry of value marked (the
  // first entry when no entry has it).
  bool openList(qoWinDropList& list, int id, qoCtrl& field, qoStr value);
  bool saved(bool result);
};
