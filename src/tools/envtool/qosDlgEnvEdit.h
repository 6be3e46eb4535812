#pragma once

#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoFileAccess.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"
#include "qosEnv.h"

class qosEnvToolData;

// The modal dialog in which the user describes a new environment (mode 1,
// add) or renames one (mode 2, edit) on a working copy of its record. In
// add mode it refuses a folder another environment uses and offers to
// create a missing one; a typed suffix that would lead out of the home
// folder is refused and the field keeps its value.
class qosDlgEnvEdit : public qoWinDialogStd {
public:
  qosDlgEnvEdit();
  ~qosDlgEnvEdit() override;

  // 700 x 180.
  bool preferredSize(int& width, int& height) override;
  bool onBuildContent() override;
  // Add mode: the in-use and existence checks; may stay open.
  int endOk() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  virtual bool refresh();
  // Only the name can change outside add mode.
  virtual bool updateStates();
  virtual bool layoutControls();
  virtual bool chooseHome();
  // Home from text (the personal folder when empty); a text that is the
  // personal folder's own environment folder, with or without a suffix, is
  // split into that home and the suffix.
  virtual bool setHomeFolder(qoStr text);
  // Stores data and mode, copies the record when one is given, sets the
  // title. True.
  virtual bool init(qosEnvToolData* data, const qosEnv* source, int mode);

  qoCtrlType1 nameCaption;
  qoCtrlType20 nameField;
  qoCtrlType1 suffixCaption;
  qoCtrlType20 suffixField;
  qoCtrlType1 suffixExample;
  qoCtrlType1 homeCaption;
  qoCtrlType20 homeField;
  qoCtrlType3 chooseButton;
  qoCtrlType1 recommendation;
  qoCtrlType1 location;
  qoCtrlType3 okButton;
  qoCtrlType3 cancelButton;

  int mode;               // 1 add, 2 edit, other "set"
  qosEnvToolData* data;   // not owned
  qosEnv record;          // the working copy
  qoFileAccess files;
};
