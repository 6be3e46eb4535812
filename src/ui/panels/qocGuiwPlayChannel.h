#pragma once
// The play-channel dialog "演奏チャンネルの選択": for an instrument setting
// on an external MIDI module, the user chooses the module and port from the
// rack's MIDI outputs ("演奏に使用する音源") and the channel from a grid that
// marks the channels the score already uses. Built on the caller's stack
// for one command: construct, prepare, run, read `chosen` after OK.
// Interface thread only.

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType3.h"
#include "qoWinDialogStd.h"
#include "qocChannelGrid.h"
#include "qocModuleInstRef.h"
#include "qocModuleListGrid.h"

class muiSlotMidi;
class qocPartSound;

class qocGuiwPlayChannel : public qoWinDialogStd {
public:
  enum {
    kOkId = 5451,
    kCancelId = 5452,
    kModuleListId = 5453,
    kChannelGridId = 5454,
  };
  static const int kListHeight = 210;
  static const int kButtonWidth = 80;

  qocGuiwPlayChannel();
  ~qocGuiwPlayChannel() override;

  // A negative row is ignored; else onModuleChosen and the dialog ends
  // with OK. True when it ended.
  virtual bool chooseAndClose(int row);
  // The module list's row becomes the chosen module and port (a negative
  // row clears the choice); the same module and port as at opening keep
  // the opening channel, another is preselected by the channel rule; then
  // the status. True.
  virtual bool onModuleChosen(int row);
  // "出力先チャンネル：" followed by "使用中" or "未使用" for the chosen
  // port and channel, nothing more when the table has no such entry. True.
  virtual bool updateStatus();
  // Keeps style and rule, copies the setting's module reference into the
  // initial and the chosen reference, fills the grid and the module list
  // and selects the row of the setting's module and port. False without
  // setting or when the setting has no module reference.
  virtual bool prepare(qoColorSet* panelStyle, qocPartSound* setting, int rule);

  // Grid width + 2 margins by 210 + grid height + 2 button heights + 5
  // margins.
  bool preferredSize(int& width, int& height) override;
  // The five controls with their texts and ids, laid out; the status and
  // the enabled states.
  bool onBuildContent() override;
  // A plain IDOK.
  int endOk() override;
  // OK enabled exactly when the module list has a selected entry. True.
  virtual bool updateEnabled();
  virtual bool layoutControls();
  bool drawContent(qoDraw& draw) override;
  // The module list and the channel grid first, then the buttons.
  int controlsPointerDown(qoCtrlEvent* event) override;
  int controlsPointerMove(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // Scrolls the module list.
  int controlsWheel(int steps) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // The command table (id, notification code); false for what it does not
  // handle.
  virtual bool onControlCommand(int id, int code);

  qocModuleListGrid moduleList;  // command 5453
  qocChannelGrid channelGrid;    // command 5454
  qoCtrlType1 statusLabel;
  qoCtrlType3 okButton;          // "OK", 5451
  qoCtrlType3 cancelButton;      // "ｷｬﾝｾﾙ", 5452
  qocModuleInstRef chosen;       // module name, port and channel being chosen
  qocModuleInstRef initial;      // the setting's reference at opening
  int channelRule;               // 1 or 2, from the setting
  muiSlotMidi* chosenModule;     // the rack's; not owned; none
  int listHeight;                // 210
  qoColorSet* style;             // the shared skin's panel style; not owned
  qoColorSet colours;            // the look without a style
};
