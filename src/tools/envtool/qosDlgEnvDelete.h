#pragma once

#include "qoCtrlType1.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoWinDialogStd.h"

class qosEnv;

// The modal dialog that confirms the deletion of one environment and asks
// whether its folder goes too; the panel deletes after OK. The default
// environment (number 0) always loses its folder and offers no check box.
// A protected folder (lock.path) is never offered for deletion: OK then
// warns and the dialog stays open.
class qosDlgEnvDelete : public qoWinDialogStd {
public:
  qosDlgEnvDelete();
  ~qosDlgEnvDelete() override;

  // 650 x 120.
  bool preferredSize(int& width, int& height) override;
  bool onBuildContent() override;
  // The folder-protection check; may stay open.
  int endOk() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;

  virtual bool refresh();
  virtual bool layoutControls();
  // False for none; else stores it, sets the title, refreshes. True.
  virtual bool init(qosEnv* record);

  qoCtrlType1 question;
  qoCtrlType1 location;
  qoCtrlType24 folderCheck;
  qoCtrlType1 folderCaption;
  qoCtrlType3 deleteButton;
  qoCtrlType3 cancelButton;

  qosEnv* record;     // not owned
  bool deleteFolder;  // the folder check box
};
