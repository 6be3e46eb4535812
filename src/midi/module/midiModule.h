#pragma once
// An external MIDI sound module of the sound rack: its definition, its
// inputs (port bindings, each with sixteen channel states built from the
// definition), its module-wide parameter groups, and what it makes of
// them: the set-up messages playback and file export collect, effect
// types, fade, tunings, silencing and its saved state. Its windows live
// in the MIDI windows library (midiModuleWindows). The sound rack's
// module slot owns the module; output devices belong to the port list and
// are never closed here.
//
// Collecting and sending run on the timer thread during playback, the
// rest on the interface thread; the module takes no lock.

#include <cstdint>

#include "mdefDef.h"
#include "midiParamGroupList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefControlBase;
class mdefKeyList;
class mdefListItem;
class mdefOutForm;
class mdefSegMap;
class mdefSegment;
class mdefParam;
class mdefSetupStep;
class mdefVarMsbLsbControl;
class mdefVarNoControl;
class midiCtrlMsg;
class midiModuleChannel;
class midiParamSetSystem;
class midiModulePort;
class midiModuleState;
class midiParamValues;
class qocMidiMsgList;
class qoCtrlEvent;
class qoDraw;
class qoWin;

class midiModule {
public:
  // Empty definition, no ports, fade 1.0, selection 0/0.
  midiModule();
  midiModule(const midiModule&) = delete;
  midiModule& operator=(const midiModule&) = delete;
  // Closes its windows (the installed windows then forget the module)
  // and destroys ports (nothing is closed on a device), groups and
  // definition.
  virtual ~midiModule();

  // ---- Set-up messages (playback's set-up tasks and file export)
  // Every command of the definition's lists of kind 1 (with the reset
  // flag) and then of kind 2 (without); true.
  virtual bool collectSystemCommands(qocMidiMsgList& list);
  // The command's message, module-wide. True, nothing appended, when its
  // parameter is inactive; false when the command makes no message.
  virtual bool collectCommand(qocMidiMsgList& list, const mdefSetupStep* command, bool flag);
  // As collectCommand for channel (0..15) of port, without the flag;
  // false when either is missing.
  virtual bool collectChannelCommand(qocMidiMsgList& list, const mdefSetupStep* command, int port, int channel);
  // The controller's bytes as message blocks: program change one of kind
  // 3; RPN and NRPN four control changes of kind 4, the name on the
  // fourth; system exclusive kind 1 with the flag, 2 without; others kind
  // 4. The name is the wait after the message. False for an empty message.
  virtual bool appendMessage(qocMidiMsgList& list, qoStr name, midiCtrlMsg* control, bool flag);
  // The channel's basic set-up (lists of kind 3); true.
  virtual bool collectChannelSetup(qocMidiMsgList& list, int port, int channel);
  // Lists of kind 4 and 5, and 6 while the channel's extended effects are
  // on; true.
  virtual bool collectChannelCommands(qocMidiMsgList& list, int port, int channel);
  // ---- end of set-up messages

  // Resets the panel's keyboard, destroys ports and groups and resets the
  // definition; true.
  virtual bool clear();
  // From the definition: its number of ports (each with sixteen channels,
  // unbound until named), the parameter groups, and the effect types'
  // defaults applied without sending; true.
  virtual bool setUp();

  // ---- Port bindings
  virtual bool deletePorts();
  // A new binding inserted at position (clamped), attached with the next
  // port index and bound by its (empty) name; none when it cannot be made.
  virtual midiModulePort* insertPort(int position);
  virtual midiModulePort* addPort();
  // None outside the list.
  virtual midiModulePort* portAt(int index) const;
  // Closes the port's channel windows, then unbinds and destroys it;
  // false when there is none.
  virtual bool removePort(int index);
  // The windows (when installed) hear portsChanging before the port list
  // changes (a port removed, all ports deleted); the generation advances.
  virtual bool notifyPortsChanging();
  // The windows hear portsChanged once the list has changed.
  virtual bool notifyPortsChanged();
  // 0 when it is not in the list.
  virtual int indexOfPort(const midiModulePort* port) const;
  virtual int portCount() const;
  // None when the port or the channel (0..15) is missing.
  virtual midiModuleChannel* channelAt(int port, int channel) const;
  virtual bool unbindPorts();
  // Every binding finds its port again by name; true.
  virtual bool bindPorts();
  // The port and channel the module panel shows; the panel's keyboard
  // is bound to them. True.
  virtual bool setSelection(int port, int channel);
  // ---- end of port bindings

  // The module panel's default size in pixels: 900 by 538.
  virtual void panelSize(int* width, int* height) const;

  // ---- The module panel, as a host window shows it (through
  // midiModuleWindows; false or 0 with none installed). The host attaches,
  // builds and lays it out, then hands on its input.
  virtual bool attachPanel(int first, int second);
  virtual bool layoutPanel();
  virtual bool buildPanel(qoWin* host);
  // A press, move or release by the event's kind; 1 when the panel took it.
  virtual int mouseEvent(qoCtrlEvent* event);
  virtual bool keyDown(uint8_t key);
  virtual bool keyUp(uint8_t key);
  // Passed on to the panel's channel page.
  virtual bool panelCommand(int first, int second, qoStr text);
  // The page's answer compared with 1.
  virtual bool panelQuery(int first, int second, int third);
  virtual bool panelNotify(int value);
  // ---- end of the module panel

  // The lowest device ID of the definition (16 for a new one).
  virtual int firstDeviceId() const;

  // ---- Parameter groups and effect types
  // None for no key.
  virtual midiParamSetSystem* findGroup(const mdefSegment* key) const;
  virtual midiParamSetSystem* findGroupByName(qoStr name) const;
  // The entry's values in its group; none when either is missing.
  virtual midiParamValues* entryOf(const mdefSegment* key, const mdefParam* entry) const;
  // Every type-dependent entry the steps name becomes inactive; true.
  virtual bool deactivateEntries(const qoPtrList<mdefSetupStep*>& steps);
  // Each item's entry (group name mapped when the map has it) becomes
  // active when type-dependent, and with defaults takes the item's value.
  virtual bool activateEntries(const qoPtrList<mdefListItem*>& items, const mdefSegMap* map, bool defaults);
  // Effect blocks by class (2 MSB/LSB, 3 number); controller pages true.
  virtual bool applyEffect(const mdefControlBase* entry, bool defaults, bool send);
  virtual bool applyEffects(const qoPtrList<mdefControlBase*>& entries, bool defaults, bool send);
  // False when the block's type parameter or its type is missing.
  virtual bool applyEffectByMsbLsb(const mdefVarMsbLsbControl* entry, bool defaults, bool send);
  virtual bool applyEffectByNumber(const mdefVarNoControl* entry, bool defaults, bool send);
  // A new controller message for the definition's entry (the caller owns
  // and binds it); none for no entry or a kind without one.
  virtual midiCtrlMsg* createControl(const mdefOutForm* entry);
  virtual bool sendEntries(const qoPtrList<mdefSetupStep*>& steps);
  // Sends the step's parameter when it exists and is active.
  virtual bool sendEntry(const mdefSetupStep* step);
  // ---- end of parameter groups and effect types

  // ---- Module-wide settings
  // Values of scaling kind 1 ("m.fade") times the fade, truncated; other
  // kinds unchanged.
  virtual int scaleValue(int scalingKind, int value) const;
  // Notes off and pedals (hold, sostenuto, freeze) to 0 on every channel,
  // a wait of 50 ms (qoWaitMs), then the pedals' values again; the
  // panel's keyboard then shows no sounding key; true.
  virtual bool silence();
  // Every port binding's long messages played out (flushLongMessages);
  // false when one binding's are not.
  virtual bool flushPorts();
  // Clamped to 0.0 .. 1.0; below 0 or not a number gives 0.0. True.
  virtual bool setFade(double fade);
  virtual double fade() const;
  // Standard controller 11 (volume) of every channel loaded and sent;
  // true.
  virtual bool resendItem11();
  // Frequency of A in Hz: controller 43 to 0 and 44 to the offset in
  // 1/8192 semitones (clamped to -8191 .. 8191) on every channel, each
  // loaded and sent. False, nothing changed, for 0 Hz or less or not a
  // number.
  virtual bool setMasterTune(double frequency);
  // Twelve offsets in cents, C first: controllers 45..56 take value × 64
  // / 100 (0 on a drum-kit channel); sent one by one (mode 1), once
  // through 45 (mode 2) or not at all. True.
  virtual bool setScaleTune(const double cents[12]);
  // ---- end of module-wide settings

  // ---- The slot's settings pair
  // Stores the two setting values; true.
  virtual bool setSettings(int first, int second);
  int settingA = 0;
  int settingB = 0;
  // ---- end of the slot's settings pair

  // ---- Saved state
  // Active group entries, then every port's record; false (logged) when a
  // record cannot be made.
  virtual bool saveState(midiModuleState& state) const;
  // Group values by name, effect types applied (no defaults, no sending),
  // then the records of existing ports (not bound: the caller binds);
  // true.
  virtual bool loadState(const midiModuleState& state);
  // ---- end of saved state

  // ---- Windows (through midiModuleWindows; false with none installed)
  virtual bool openSystemWindow();
  virtual bool closeSystemWindow();
  virtual bool openChannelWindow(int port, int channel);
  virtual bool closeChannelWindow(int port, int channel);
  virtual bool closeChannelWindows();
  // The instrument list, the system window, the channel windows; true.
  virtual bool closeWindows();
  // While the list is open: the "already open" notice with the module's
  // name and false; the open list stays as it is.
  virtual bool openInstrumentList(int port, int channel);
  virtual bool closeInstrumentList();
  // The list is open and shows that channel.
  virtual bool isInstrumentListFor(int port, int channel);
  virtual bool isInstrumentListOpen();
  // The panel's channel page does its periodic work; the channel windows
  // refresh at most once per 1000 ms; true.
  virtual bool tick();
  // The channel's views (its row of the panel's channel page, its
  // controller window) show its values again; false for a channel of no
  // port of this module.
  virtual bool refreshChannel(const midiModuleChannel* channel);
  virtual bool notifyChannelWindows(int value);
  // refreshMarked on every port: each channel marked as changed is
  // refreshed once and loses its mark; true.
  virtual bool refreshMarkedChannels();
  // The panel's key list page shows the program's keys.
  virtual bool showKeyList(qoStr programName, const mdefKeyList* keys);
  // The program's key list is about to be destroyed: views showing it
  // let go of it. False when none did.
  virtual bool keyListGoing(const mdefKeyList* keys);
  // ---- end of windows

  // ---- The system page (through midiModuleWindows; no page with none
  // installed: false or 0). Arguments pass unchanged.
  virtual bool pageSize(int& width, int& height);
  virtual bool pageAttach(qoWin* owner, void* host);
  virtual bool pageLayout(int x, int y, int width, int height);
  virtual bool pageUpdate();
  virtual bool pageDraw(qoDraw& target);
  virtual int pagePress(qoCtrlEvent* event);
  virtual int pageRelease(qoCtrlEvent* event);
  virtual int pageMove(qoCtrlEvent* event);
  virtual int pageWheel(int steps);
  virtual bool pageTextEdited(qoWin* editor, int id, qoStr text);
  virtual bool pageCommand(qoWin* editor, int command, intptr_t parameter);
  // ---- end of the system page

  // ---- Requests the rack's slot passes on
  // Every step of the definition's set-up lists of kinds 1 and 2 (the
  // system lists) is sent again, as its entry stands. The lists are
  // module-wide, so value selects nothing; it is taken as the slot gives
  // it. True.
  virtual bool resendControls(int value);
  // Every channel of every port sends the steps of the set-up lists of
  // kind 3 (A), or of kinds 4 and 5, and 6 while the channel's extended
  // effects are on (B). Nothing gives the three values a meaning; they
  // are taken as the slot gives them. True.
  virtual bool sendParameterA(int first, int second, int third);
  virtual bool sendParameterB(int first, int second, int third);
  // Two requests whose meaning nothing in the program defines: they do
  // nothing and answer true.
  virtual bool forwardPair(int first, int second);
  virtual bool forwardOne(int value);
  // ---- end of requests

  qoStr name;  // the slot's label (the definition's short name)
  // Declared before the ports, so it outlives their channels.
  mdefDef definition;
  qoPtrList<midiModulePort*> ports;  // owned
  midiParamGroupList groups;
  int selectedPort;
  int selectedChannel;
  // The port and channel the instrument list shows; set by its window.
  int listPort;
  int listChannel;
  // Advances whenever a port is added, removed or the ports are deleted,
  // so views holding channel objects can tell their rows went stale.
  uint32_t portGeneration = 0;
  uint32_t lastRefresh;  // qoTimeMs of the last channel window refresh

private:
  double m_fade;
};
