#pragma once
// The tool window "Audio 楽器の選択": the workstation's instrument files,
// narrowed by space, folder and group, in the instrument table. Each row
// the user selects is tried at once on the part's player; "確定" keeps the
// tried instrument, cancelling or closing puts the part's instrument back.
// The window also renames and deletes instrument files. The workstation's
// window interface holds the one list for as long as the workstation
// lives (it is never deleted with its window); its native window exists
// only between openFor and the end of a choice. Failures log
// "E:suGuiwInstList:<line>" and answer false. Interface thread only.
//
// What the workstation's window interface reaches (suWsWindows): openFor
// (open the list for a part), isOpen (the list has a window), setBusy
// (hold the redraw while the instrument lists are rebuilt) and
// forgetInstrument (a document the workstation drops).

#include <memory>

#include "guiWinTool.h"
#include "qoStr.h"
#include "qoWinDropList.h"
#include "suGuiwInstListData.h"
#include "suInstId.h"

class qoCtrlType1;
class qoCtrlType16;
class qoCtrlType7;
class suGuiwInstTable;
class suGuiwModelGrid;
class suInstFile;
class suInstInfo;
class suVqsInst;
class suWs;

class suGuiwInstList : public guiWinTool, public suGuiwInstListData::listHooks {
public:
  // Drop lists, buttons and the table, by their command numbers.
  static constexpr int kSpaceListId = 1641;
  static constexpr int kFolderListId = 1642;
  static constexpr int kGroupListId = 1643;
  static constexpr int kConfirmId = 1644;
  static constexpr int kRenameId = 1645;
  static constexpr int kDeleteId = 1646;
  static constexpr int kStatusId = 1647;
  static constexpr int kCreateDataId = 1648;
  static constexpr int kTableId = 1650;
  static constexpr int kRenameTextId = 1651;
  static constexpr int kDefaultWidth = 800;
  static constexpr int kDefaultHeight = 540;
  static constexpr int kBarHeight = 30;
  // Groups 1..18 of the instrument numbering; 0 stands for all groups.
  static constexpr int kGroupCount = 18;

  suGuiwInstList();
  ~suGuiwInstList() override;

  // ---- What the workstation's window interface reaches
  // prepare, then the window opened under the controller's main window.
  // False when prepare refuses or the window cannot be made.
  virtual bool openFor(suWs* station, suVqsInst* player);
  // The list has a native window.
  virtual bool isOpen() const;
  // False rebuilds the table (scroll kept); the flag stored, redrawn.
  virtual bool setBusy(bool flag);
  // The workstation drops the document: the list no longer holds it as
  // the saved or the last tried instrument. True.
  virtual bool forgetInstrument(suInstFile* document);

  // ---- Window and filters
  // False without a workstation. The rows that pass the three filters, in
  // the instrument-file list's order; the current instrument's row
  // selected; the buttons updated.
  bool refreshTable(bool resetScroll) override;
  virtual bool fillSpaces();
  virtual bool fillFolders();
  // Groups used by the instruments of the space filter (all spaces when
  // it is empty); the group filter back to 0.
  virtual bool fillGroups();
  virtual bool openSpaceList();
  virtual bool openFolderList();
  virtual bool openGroupList();
  // index: the chosen row of the drop list.
  virtual bool chooseSpace(int index);
  virtual bool chooseFolder(int index);
  virtual bool chooseGroup(int index);
  // The space filter names a space of kind 1 (the work space).
  virtual bool isWorkSpace();
  // The choices show the filters; then the buttons.
  virtual bool refreshCaptions();
  // No row: 確定, 名称変更, 削除 off. A row: 確定 only for status 0.
  bool updateButtons() override;

  // ---- Trying, confirming, renaming and deleting
  // Takes the part's player (the score's part setting hands its player
  // in: this library knows no score). False, with the information box,
  // when the list is open already.
  virtual bool prepare(suWs* station, suVqsInst* player);
  virtual bool resetState();
  virtual bool showCurrent(suInstFile* document);
  virtual bool loadFilters(suInstFile* document);
  virtual bool storeFilters();
  virtual suInstInfo* selectedEntry();
  bool selectRow() override;
  virtual bool tryInstrument(suInstFile* document);
  // Released only when the workstation has not loaded it; whether it was.
  virtual bool releaseTried(suInstFile* document);
  virtual bool cancelChoice();
  virtual bool confirmChoice();
  virtual bool beginRename();
  virtual bool renameInstrument(qoStr newName);
  virtual bool deleteInstrument();

  // ---- Sound-data creation (button 1648): the list's data maker, bound
  // to the list by prepare.
  suGuiwInstListData& soundData() { return *m_data; }

  // ---- Tool window
  bool preferredSize(int& width, int& height) override;  // 800 x 540
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsKeyDown(unsigned char key) override;
  bool controlsKeyUp(unsigned char key) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // The close box cancels the choice first.
  bool closeWindow() override;
  // The rows go with the window: the workstation may rebuild its
  // catalogue while the list is closed, and nothing tells the list.
  bool onDestroying() override;

  // ---- What tests and owners reach
  suGuiwInstTable& table() { return *m_table; }
  qoCtrlType16& buttons() { return *m_buttons; }
  suGuiwModelGrid& grid() { return *m_grid; }
  qoCtrlType7& spaceChoice() { return *m_spaceChoice; }
  qoCtrlType7& folderChoice() { return *m_folderChoice; }
  qoCtrlType7& groupChoice() { return *m_groupChoice; }
  qoCtrlType1& folderLabel() { return *m_folderLabel; }
  qoWinDropList spaceList;
  qoWinDropList folderList;
  qoWinDropList groupList;

  // ---- State
  bool savedFlag;
  qoStr savedSettings;          // the player's variation before the first try
  suInstFile* savedInstrument;  // the part's instrument before the first try; not owned
  suInstFile* lastTried;        // replaced by the latest try; not owned
  suInstId currentId;
  qoStr currentName;
  qoStr spaceFilter;   // empty: every space
  qoStr folderFilter;  // empty: every folder
  int groupFilter;     // 0: every group
  bool showFolder;
  bool busy;
  suWs* workstation;   // not owned
  suVqsInst* player;   // the part's player; not owned

private:
  std::unique_ptr<qoCtrlType1> m_spaceLabel;
  std::unique_ptr<qoCtrlType7> m_spaceChoice;
  std::unique_ptr<qoCtrlType1> m_folderLabel;
  std::unique_ptr<qoCtrlType7> m_folderChoice;
  std::unique_ptr<qoCtrlType1> m_groupLabel;
  std::unique_ptr<qoCtrlType7> m_groupChoice;
  std::unique_ptr<suGuiwInstTable> m_table;
  std::unique_ptr<qoCtrlType16> m_buttons;
  std::unique_ptr<suGuiwModelGrid> m_grid;
  std::unique_ptr<suGuiwInstListData> m_data;
  int m_gridHeight;

  bool buildButtons();
  // The player plays document with the variation text: answers what it
  // played before. The render never sees the swap half done.
  suInstFile* setOnPlayer(suInstFile* document, const qoStr& settings);
  bool releaseDocument(suInstFile* document);
  bool dispatch(int id, int code);
};
