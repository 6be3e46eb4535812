#pragma once
// The module's own settings, edited straight in its definition's
// information record: name, version, short name, memo, rights notice,
// device ID range, port count, note-off type, scale sending and eight use
// flags ("use.inst.keys" has no box here). There is no apply step: every
// edit goes into the live record at once. The host window (set by the
// host) hears 405 with the module when the name or short name changes,
// 404 after a port count choice, and, when ports go, 406 sent (not
// posted) with a {module, port} block for each of them before the first
// is removed, so playback can stop before their channels are destroyed.
// Interface thread only.

#include <cstdint>
#include <memory>

#include "midiCtrlForm.h"
#include "midiCtrlIconCaption.h"
#include "qoCtrlPanel.h"
#include "qoStr.h"

class mdefDef;
class mdefInfo;
class midiModule;
class qoCtrl;
class qoColorSet;
class qoWin;
class qoWinDropList;

class midiPageInfo : public qoCtrlPanel {
public:
  // Window commands to the host.
  static constexpr int kRequestRefresh = 404;
  static constexpr int kModuleRenamed = 405;
  static constexpr int kPortRemoving = 406;
  // The drop-down lists report their row with these.
  static constexpr int kChoosePorts = 409;
  static constexpr int kChooseNoteOff = 410;
  static constexpr int kChooseScaleSending = 411;
  // onMouseDown's answer for a press on the caption's icon.
  static constexpr int kCaptionPressed = 412;
  // In-place edits of the text fields end with these ids.
  static constexpr int kEditName = 413;
  static constexpr int kEditVersionMajor = 414;
  static constexpr int kEditVersionMinor = 415;
  static constexpr int kEditShortName = 416;
  static constexpr int kEditMemo = 417;
  static constexpr int kEditRights = 418;
  static constexpr int kEditDeviceIdMin = 419;
  static constexpr int kEditDeviceIdMax = 420;

  // What 406's lParam points to while the host handles it.
  struct portNotice {
    midiModule* module;
    int32_t port;
  };

  midiPageInfo();
  ~midiPageInfo() override;

  // The colour set goes to the caption, the form, the check boxes and
  // the lists.
  bool setOwner(qoColorSet* owner) override;
  // 412 on the caption's icon (404 posted to the press's window); a
  // selector opens its list, a text field the in-place editor, a check
  // box flips its flag. 0 otherwise (also for a page not attached).
  int onMouseDown(qoCtrlEvent* event) override;
  // Builds the caption, the form's rows and boxes, then refresh; true.
  bool onLayout() override;
  // An in-place edit ended (b the edit id): applyText, then refresh.
  int onCommandText(int a, int b, qoStr text) override;
  // 409/410/411 (LOWORD of command; code the row); others answer false.
  bool onCommand(int source, unsigned command, int code) override;
  // The caption, then the form.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // The item text whose value is the record's mode; empty unattached.
  virtual qoStr noteOffText();
  virtual qoStr scaleSendingText();
  // The mode of the row's item; a row outside the list changes nothing.
  virtual bool noteOffChosen(int index);
  // Removes ports from the top (406 for each first) or appends ports
  // until the count is the row's, then posts 404 and refreshes. A row
  // outside the list changes nothing.
  virtual bool portCountChosen(int index);
  virtual bool scaleSendingChosen(int index);
  // The edit of id (413-420) goes into the record: numbers are decimal
  // (anything else 0) clamped to 0..99 (version) or 0..127 (device ID);
  // a new name or short name posts 405. Other ids change nothing.
  virtual bool applyText(int id, qoStr text);
  // The record into the fields and boxes.
  virtual bool refresh();
  virtual bool afterRefresh();
  // Posts 404 (lParam 0) to the window; false without one.
  virtual bool requestRefresh(qoWin* target);
  // Binds the module, its definition and record; captions "音源情報".
  virtual bool attach(midiModule* bound);
  // The window that hears 404, 405 and 406; not owned.
  virtual bool setWindow(qoWin* host);

  midiCtrlIconCaption caption;
  midiCtrlForm form;
  std::unique_ptr<qoWinDropList> portList;
  std::unique_ptr<qoWinDropList> noteOffList;
  std::unique_ptr<qoWinDropList> scaleList;
  // Owned by the form; null before the first layout.
  qoCtrl* nameField;
  qoCtrl* versionMajorField;
  qoCtrl* versionMinorField;
  qoCtrl* shortNameField;
  qoCtrl* memoField;
  qoCtrl* rightsField;
  qoCtrl* deviceIdMinField;
  qoCtrl* deviceIdMaxField;
  qoCtrl* portsField;
  qoCtrl* noteOffField;
  qoCtrl* scaleField;
  qoCtrl* useGroup2Box;
  qoCtrl* useToneBox;
  qoCtrl* useBankBox;
  qoCtrl* useProgramBox;
  qoCtrl* drumCh10Box;
  qoCtrl* previewBox;
  qoCtrl* channelPageBox;
  qoCtrl* extendFxBox;
  midiModule* module;   // not owned
  mdefDef* definition;  // the module's
  mdefInfo* info;       // the definition's
  portNotice notice;
  qoWin* window;        // the host window; not owned
};
