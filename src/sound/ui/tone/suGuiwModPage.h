#pragma once
// What the vibrato and the tremolo page of the curves container share: a
// drawn page (no window of its own) listing the named modulations of one
// sound layer, with "追加", "複製" and "削除" under the list, the selected
// one's type, rate, depth, phase and random phase, and a press-and-hold
// "試聴" that plays a test tone with it. Every edit is made in place on
// the layer's record, then the layer and the notify target hear of it.
// The page owns none of the tone, the layer, the workstation or the
// target; the voice it plays belongs to the workstation's voice set.
// Interface thread.

#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwHeldVoice.h"
#include "suGuiwModNameList.h"
#include "suGuiwSlider.h"

class suKeyNode;
class suGuiwToneNotify;
class suSource;
class suTone;
class suWs;

// The command ids of one page's controls.
struct suGuiwModPageIds {
  int rename, add, duplicate, remove, rate, depth, type, listen, phase, random;
};

template <class Item, class Records, class List>
class suGuiwModPage : public qoCtrlPanel {
public:
  // typeTitle: the type row's label; depthShown: what the depth slider
  // shows without a current item.
  suGuiwModPage(const char* typeTitle, const suGuiwModPageIds& ids,
                int depthShown);
  ~suGuiwModPage() override;

  // With a layer and a current item: the target hears the tone changed,
  // the layer the item changed, then showValues. False without either.
  virtual bool applyChange();
  // The item selected in the list, or null.
  virtual Item* currentItem();
  // List edits at the list's row; false when nothing changed. add inserts
  // a new item named "new" behind the row's item (at the end without one);
  // duplicate inserts a copy behind it; delete tells the layer the item
  // changed and went, removes it and selects the row before (none for row
  // 0). Each tells the target; a delete also has its lists refilled.
  virtual bool addItem(int row);
  virtual bool duplicateItem(int row);
  virtual bool deleteItem(int row);
  // The list shows the layer's items again (none without a layer).
  virtual bool refillList();
  // The item's row selected (none for null or an item not listed).
  virtual bool selectItem(Item* item);
  // The layer's item at row (none out of range) becomes current, then
  // showValues and the rows laid out again. False without a layer.
  virtual bool selectRow(int row);
  // The type list opened under the chooser, the current type marked.
  virtual bool openTypeChoice(qoCtrlEvent* event);
  // The type keyed by the list's entry at index goes to the current item,
  // then applyChange. False without one or for no such entry.
  virtual bool onTypeChosen(int index);
  // A test tone of item at the workstation's rate and preview level, held
  // until stopPreview. Answers whether a voice is held.
  virtual bool startPreview(Item* item);
  virtual bool stopPreview();
  virtual bool setWorkstation(suWs* ws);
  virtual bool setNotifyTarget(suGuiwToneNotify* target);
  // Binds the page (null for none: empty and disabled, the preview
  // stopped, an open rename forgotten), selects row 0.
  virtual bool attach(suKeyNode* tone, suTone* layer);
  // The current item's values into the controls (empty without one), then
  // updateEnabled.
  virtual bool showValues();
  virtual bool updateEnabled();

  // The page's style reaches every control.
  bool setOwner(qoColorSet* owner) override;
  bool arrange() override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The wheel scrolls the list.
  int scrollTo(int v) override;
  // A finished in-place edit: b is the id the editor was opened with.
  int onCommandText(int a, int b, qoStr text) override;
  bool onCommand(int source, unsigned command, int code) override;
  bool releasePresses() override;

  List list;
  qoCtrlType16 buttons;
  qoCtrlType1 typeLabel, rateLabel, depthLabel, phaseLabel, randomLabel;
  qoCtrlType7 typeChooser;
  qoWinDropList typeChoices;
  qoCtrlType20 rateField, phaseField;
  suGuiwSlider depthSlider;
  qoCtrlType26 randomToggle;
  qoCtrlType3 listenButton;
  suGuiwHeldVoice preview;

  suKeyNode* tone;                 // stored, not read; not owned
  suTone* layer;                   // not owned
  suWs* ws;                        // not owned
  suGuiwToneNotify* notifyTarget;  // not owned

protected:
  // The layer's list of these items; null without a layer.
  virtual Records* records() = 0;
  virtual bool tellChanged(Item* item) = 0;
  virtual bool tellRemoved(Item* item) = 0;
  // The test tone of item, set up; null (logged) when it cannot be made.
  virtual suSource* makePreviewTone(Item* item, double rate, double level) = 0;
  // The names of the types, keyed by number, into the chooser's list.
  virtual bool fillTypes(qoChoiceList& choices) = 0;
  virtual qoStr typeName(int type) = 0;
  // The page's own fields and controls; each answers whether it took the
  // event or the edit.
  virtual int pressOwnField(qoCtrlEvent* /*event*/) { return 0; }
  virtual int pressOwnSlider(qoCtrlEvent* /*event*/) { return 0; }
  virtual int pressOwnToggle(qoCtrlEvent* /*event*/) { return 0; }
  virtual int pressRest(qoCtrlEvent* /*event*/) { return 0; }
  virtual int moveOwn(qoCtrlEvent* /*event*/) { return 0; }
  virtual int releaseOwn(qoCtrlEvent* /*event*/) { return 0; }
  virtual bool editOwn(int /*id*/, const qoStr& /*text*/) { return false; }
  virtual bool commandOwn(int /*id*/, int /*code*/) { return false; }
  virtual bool showOwn(Item* /*item*/) { return true; }
  virtual bool enableOwn(Item* /*item*/) { return true; }
  // After the current item or its type changed: the rows again.
  virtual bool rowsChanged() { return arrange(); }

  // Empty: fallback; a number: it; no number at all: 0. False for a text
  // that reads as a number that is not finite ("nan", "1e999"), which must
  // change nothing.
  static bool readField(const qoStr& text, double fallback, double* out);
  // The spacing and row height of the page's style (4 and 20 without one).
  int spacing() const;
  int rowHeight() const;

  suGuiwModPageIds ids;
  int depthShown;
};
