#pragma once
// A drawn control on one module parameter (kind 56): the entry's caption,
// a knob, fader or switch showing the value, and a value box naming it
// when the binding has a list of named values. The value lives in the
// module's parameter state; the control only refers to it, its message
// and the definition entry, which all outlive the page that holds it.
// Values are shown as stored minus the binding's display offset and
// stored with it added back. Interface thread only.

#include <memory>

#include "qoCtrl.h"
#include "qoCtrlType7.h"

class mdefCell;
class mdefSegMap;
class mdefListItem;
class mdefTable;
class midiCtrlMsg;
class midiModule;
class midiModulePort;
class midiParamValues;
class qoChoiceList;
class qoCtrlType1;
class qoPopupMenu;

class midiGuiCtrl : public qoCtrl {
public:
  // The page that hosts the controls: it starts the drags a press asks
  // for, hears of switch presses and of every value a drag sends.
  class panelHost {
  public:
    virtual ~panelHost();
    virtual bool startKnobDrag(qoCtrlEvent* event, midiGuiCtrl* control, double step) = 0;
    virtual bool startFaderDrag(qoCtrlEvent* event, midiGuiCtrl* control) = 0;
    virtual bool onSwitchPressed(qoCtrlEvent* event, midiGuiCtrl* control) = 0;
    virtual bool onValueNotice(qoCtrl* control, int code, int a, int b) = 0;
  };

  // Sub-control types.
  enum { kNone = 0, kKnob = 1, kFader = 2, kSwitch = 3 };
  // Answers of onMouseDown.
  enum { kPressNone = 0, kPressHandled = 1, kPressNameMenu = 2 };
  // The notice code drags and switches give the panel.
  enum { kNoticeValue = 14 };

  midiGuiCtrl();
  ~midiGuiCtrl() override;

  // ---- The value interface
  // With a name list its first and last index, else minimum and maximum.
  int minimum() override;
  int maximum() override;
  // With a name list v is an index (clamped) turned into its value.
  bool setValue(int v) override;
  // With a name list the index of the current value (0 when absent).
  int value() override;
  // Sends the stored value through the message when both exist.
  bool apply() override;
  // apply, then the document is marked modified.
  bool applyAndNotify() override;

  // ---- Drawing and the pointer
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // 0 without a sub-control; 2 inside the value box of a named list;
  // else starts a knob or fader drag through the panel or presses the
  // switch, and answers 1.
  int onMouseDown(qoCtrlEvent* event) override;
  // A fader sets the value under the pointer.
  int onMouseMove(qoCtrlEvent* event) override;
  // A switch lets its image go (even for a press that began elsewhere).
  int onMouseUp(qoCtrlEvent* event) override;

  // ---- Own operations
  // A new caption from the entry's label; module, panel and entry kept.
  virtual bool bind(midiModule* module, panelHost* panel, const mdefCell* entry);
  // The entry's room; 0 and 0 without an entry.
  virtual bool widgetSize(int* width, int* height);
  virtual int totalHeight();
  virtual int captionHeight();
  virtual int valueBoxHeight();
  virtual bool releaseParts();
  // Types 1 to 3 make the knob, fader or switch; any other type none.
  virtual qoCtrl* createSubControl(int type);
  virtual bool setArea(int x, int y, int width, int height);
  // One entry per named value, the current one checked.
  virtual bool fillNameMenu(qoPopupMenu* menu);
  // The same entries for a drop-down list: label "number text", value the
  // index setValue takes, the current one selected. Emptied first.
  virtual bool fillNameList(qoChoiceList* list);
  virtual int valueOfIndex(int index);
  virtual int indexOfValue();
  virtual int firstIndex();
  virtual int lastIndex();
  // Clamped, stored with the display offset; nothing without a value array.
  virtual bool storeValue(int v);
  // Stored minus the offset (the cached value without an array), clamped.
  virtual int currentValue();
  virtual bool refreshCached();
  virtual bool hasNameList();

  // The fader's sub-control, none for other types (the panel's fader drag
  // takes its track from it).
  qoCtrl* fader();
  // The display offset of two offset texts.
  static int displayOffsetOf(qoStr first, qoStr second);

  midiModule* module;  // not owned
  panelHost* panel;    // not owned
  const mdefCell* entry;  // not owned
  int captionHeightValue;
  int valueBoxHeightValue;
  std::unique_ptr<qoCtrlType1> caption;
  qoCtrlType7 valueBox;
  int subType;
  std::unique_ptr<qoCtrl> sub;
  midiParamValues* values;  // not owned
  int valueIndex;
  midiCtrlMsg* message;  // not owned
  int low;
  int high;
  int displayOffset;
  int cached;
  const mdefTable* names;  // not owned; none: plain numbers
  const mdefListItem* reference;  // kinds 62, 63: the value reference
  midiModulePort* port;  // not owned
  int channel;           // kinds 60, 61 and 63
  int note;              // kind 61
};

// On a value of a note parameter set of a channel (binding kind 3).
class midiGuiCtrlChannel : public midiGuiCtrl {
public:
  midiGuiCtrlChannel(midiModule* module, int portIndex, int channel, int note, panelHost* panel,
                     const mdefCell* entry);
  bool refreshCached() override;
};

// On an item of a system set of the module (binding kind 4).
class midiGuiCtrlSystem : public midiGuiCtrl {
public:
  // nameMap (may be none) gives set names their alias.
  midiGuiCtrlSystem(midiModule* module, panelHost* panel, const mdefCell* entry,
                    const mdefSegMap* nameMap);
  bool refreshCached() override;
};

// On an item of a channel set of one port's channel (binding kind 4).
class midiGuiCtrlPort : public midiGuiCtrl {
public:
  midiGuiCtrlPort(midiModule* module, int portIndex, int channel, panelHost* panel,
                  const mdefCell* entry, const mdefSegMap* nameMap);
  bool refreshCached() override;
};

// A controller every type of an effect block shares, on a value of a
// system set of the module (kind 59; binding kind 3).
class midiGuiCtrlMapSystem : public midiGuiCtrl {
public:
  midiGuiCtrlMapSystem(midiModule* module, panelHost* panel, const mdefCell* entry);
  bool refreshCached() override;
};

// The same on a value of a channel set of one port's channel (kind 60).
class midiGuiCtrlMapChannel : public midiGuiCtrl {
public:
  midiGuiCtrlMapChannel(midiModule* module, int portIndex, int channel, panelHost* panel,
                        const mdefCell* entry);
  bool refreshCached() override;
};
