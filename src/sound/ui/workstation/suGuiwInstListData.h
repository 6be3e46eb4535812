#pragma once
// Sound-data creation of the audio instrument list "Audio 楽器の選択": the
// list's operations countNeedingData .. deleteDataFor, kept in a class of
// their own that the list window owns and binds to itself, its table and
// the workstation. An installed instrument plays from a sound-data file
// made from its instrument file; this makes that file for the selected
// instrument, the listed ones or all the workstation knows, under a
// progress window that can be cancelled and an optional time limit.
//
// Every file goes through the host's replacing stream (suFileWriter), so a
// failed or cancelled write leaves the old file, or none, never a part.
// A batch runs on the interface thread from the button's command to its
// end; the list window is disabled meanwhile (the progress is modal) and
// the workstation's stored index is absent until the batch saves it.

#include <cstdint>

#include "qoPtrList.h"

class guiWinTool;
class qoWinStatus;
class suGuiwInstTable;
class suInstInfo;
class suWs;

class suGuiwInstListData {
public:
  // What the creation asks back of the list window.
  class listHooks {
  public:
    virtual ~listHooks() {}
    // The selected row is tried on the part again.
    virtual bool selectRow() = 0;
    virtual bool updateButtons() = 0;
    virtual bool refreshTable(bool resetScroll) = 0;
  };

  static constexpr int kCommandCreate = 1648;  // the button "ｻｳﾝﾄﾞﾃﾞｰﾀ作成"

  suGuiwInstListData();
  virtual ~suGuiwInstListData();

  // None owned; any may be null, an operation that needs one then answers
  // false (logged). True.
  virtual bool bind(suWs* workstation, guiWinTool* window, suGuiwInstTable* table,
                    listHooks* hooks);

  // Entries of the workstation's instrument-file list with a status other
  // than 0 that creation can cure (not 3, 4 or 5); 0 without a workstation.
  virtual int countNeedingData();
  // The instrument of entry loaded and rendered, its sound data written,
  // the entry's status checked again and its data flag taken from the
  // document. False (logged, the status as it was) for no sound-data path
  // or a file that does not load; false after a failed write, the status
  // then checked all the same.
  virtual bool createDataFor(qoWinStatus* progress, suInstInfo* entry);
  // The dialog "ｻｳﾝﾄﾞﾃﾞｰﾀの作成" over the window, then the chosen scope: 1
  // every entry of the workstation, 2 the rows shown, 3 the selected one.
  // False when cancelled.
  virtual bool createDataDialog();
  // The index saved; the selected row, when creation can cure its entry,
  // tried again; the buttons updated. False when the index is not saved.
  virtual bool afterDataCreated();
  // The selected entry whatever its status, under a progress window; with
  // no selection the information "楽器が選択されていません。" and false.
  virtual bool createDataForSelected();
  // The entries of list that need creation, in order, under a progress
  // window that can be cancelled; the run stops after the instrument in
  // progress once cancelled or, with useLimit, once more than limitMs has
  // passed. recreate deletes the existing data of list first. Nothing to
  // make: the information "作成を必要とする楽器はありません。" and false.
  virtual bool createDataForList(const qoPtrList<suInstInfo*>& list, bool useLimit, int64_t limitMs,
                                 bool recreate);
  // Each entry's sound-data file deleted where it exists and its status
  // checked again; the index saved, the table rebuilt keeping its scroll,
  // the buttons updated. True.
  virtual bool deleteDataFor(const qoPtrList<suInstInfo*>& list);

  // The status the data check gives the entry's file now; an instrument of
  // a kind without sound data has none to match (0), as when the index is
  // read.
  static int checkedStatus(const suInstInfo& entry);
  // Status other than 0 and not 3, 4 or 5.
  static bool needsData(const suInstInfo& entry);

private:
  suWs* m_ws;
  guiWinTool* m_window;
  suGuiwInstTable* m_table;
  listHooks* m_hooks;
};
