#pragma once

#include "guiWinMain.h"
#include "qoCtrlType1.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoFileAccess.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class qoChoiceList;
class qosEnv;
class qosEnvToolData;

// The environment tool's one window: the user picks the editor's start-up
// environment from the list, adds, edits and deletes environments, switches
// the chosen one's two protections and creates or deletes its folder. Every
// change of the chosen environment is written at once to the start-up
// record; closing tells the user when it differs from the one at launch.
class qosWinMain : public guiWinMain {
public:
  // Caption-only frame (close box, no sizing), icon 101.
  qosWinMain();
  ~qosWinMain() override;

  // 600 x 160.
  bool wantedClientSize(int& width, int& height) override;
  bool layoutControls() override;
  bool refresh() override;
  bool updateStates() override;
  bool drawControls(qoDraw& draw) override;
  bool onControlMouseDown(qoCtrlEvent* event) override;
  bool onControlCommand(int id, int value) override;
  bool onControlWheel(int steps) override;
  bool onTextEdited(int id, qoStr text) override;
  // The change notice when the start-up environment changed, then the end
  // of the message loop; false without a window.
  bool requestClose() override;

  virtual bool openEnvironmentList();
  // The environment of the list's row becomes the start-up environment.
  virtual bool selectEnvironment(int row);
  virtual bool spareOperation();
  virtual bool addEnvironment();
  virtual bool deleteEnvironment();
  virtual bool editEnvironment();
  // One item per record in list order: its name, its number as value.
  virtual bool fillEnvironmentItems(qoChoiceList& items);
  // Writes the record's folder (the personal folder for none) as the
  // start-up folder and notes whether that folder exists.
  virtual bool setStartup(qosEnv* record);
  // Before the window exists: the start-up environment found (the default
  // one when none is recorded), the controls made. True.
  virtual bool init(qosEnvToolData* data);

  qoCtrlType1 selectorCaption;
  qoCtrlType7 selector;
  qoCtrlType3 addButton;
  qoCtrlType3 deleteButton;
  qoCtrlType3 editButton;
  qoCtrlType1 location;
  qoCtrlType24 entryProtection;
  qoCtrlType1 entryProtectionCaption;
  qoCtrlType24 folderProtection;
  qoCtrlType1 folderProtectionCaption;
  qoCtrlType1 status;
  qoCtrlType3 exportButton;
  qoCtrlType3 importButton;
  qoCtrlType3 createFolderButton;
  qoCtrlType3 deleteFolderButton;
  qoCtrlType3 closeButton;
  qoWinDropList dropList;

  qosEnvToolData* data;  // not owned
  qosEnv* current;       // the list's; null when the start folder has none
  qoStr launchName;
  qoStr launchFolder;
  bool folderMissing;
  qoFileAccess files;

private:
  bool createFolder();
  bool deleteFolder();
  bool flipProtection(bool folder);
};
