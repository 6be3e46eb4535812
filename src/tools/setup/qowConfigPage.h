#pragma once
// The installer's one page: the install location with its browse button and
// the resulting folder, the start-menu, desktop and extension switches, the
// scope (all users or this user), a message line and the buttons load
// defaults, OK and cancel. Drawn controls on a child window of the frame;
// OK runs the installation through the application (qoaInstall) and
// reports its result in a box. The install mode is kept in a second radio
// group that only saved options set: nothing of it is laid out or drawn.

#include "guiWinChild.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoPtrList.h"
#include "qocSetupCheck.h"

class qoaInstall;

class qowConfigPage : public guiWinChild {
public:
  static constexpr int kPageId = 1003;
  static constexpr int kLocationId = 1007;
  static constexpr int kBrowseId = 1008;
  static constexpr int kDefaultsId = 1014;
  static constexpr int kOkId = 1015;
  static constexpr int kCancelId = 1016;
  static constexpr int kPageWidth = 600;

  qowConfigPage();
  ~qowConfigPage() override;

  // Location field = current base, target line = "場所：" + install folder
  // (a bare drive gets its "\"), the message line's own text, then the
  // enabled states.
  bool refresh() override;
  virtual bool loadSavedOptions();
  virtual bool loadDefaults();
  virtual bool browse();
  // The base of the current mode (its default for an empty text), then the
  // install folder follows.
  virtual bool setLocation(qoStr text);
  virtual bool reloadDefaults();
  virtual bool confirm();
  // Keeps the application and gives every control its text and identifier.
  virtual bool attach(qoaInstall* application);
  // 2 fixed location, 3 unpacked only, else 1.
  virtual int mode();
  // 2 when only "this user" is chosen, else 1.
  virtual int scope();
  // 0, 12 without a product key, 35 when the record cannot be written.
  virtual int saveOptions();
  // Places the controls in the client area (rows as the page lays them out).
  virtual bool placeControls();
  virtual bool updateEnabled();

  bool onCreate() override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  bool preferredSize(int& width, int& height) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  bool onCommandId(WPARAM wParam, LPARAM lParam) override;

  qoaInstall* app;  // not owned
  qoCtrlType1 locationCaption;
  qoCtrlType20 locationField;
  qoCtrlType3 browseButton;
  qoCtrlType1 targetLine;
  qoCtrlType1 associationCaption;
  qocSetupCheck startMenuCheck;
  qoCtrlType1 startMenuLabel;
  qocSetupCheck desktopCheck;
  qoCtrlType1 desktopLabel;
  qocSetupCheck extensionCheck;
  qoCtrlType1 extensionLabel;
  qocSetupCheck allUsersRadio;
  qoCtrlType1 allUsersLabel;
  qocSetupCheck thisUserRadio;
  qoCtrlType1 thisUserLabel;
  qoCtrlType1 messageLine;
  qoCtrlType3 defaultsButton;
  qoCtrlType3 okButton;
  qoCtrlType3 cancelButton;
  // The install mode: never shown.
  qoCtrlType1 modeCaption;
  qocSetupCheck fixedRadio;
  qoCtrlType1 fixedLabel;
  qocSetupCheck unpackedRadio;
  qoCtrlType1 unpackedLabel;
  qoPtrList<qoCtrl*> scopeGroup;
  qoPtrList<qoCtrl*> modeGroup;

private:
  // The drawn controls in drawing order.
  qoPtrList<qoCtrl*> drawn;
};
