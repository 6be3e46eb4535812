#pragma once

#include <vector>

#include "qoCtrlPanel.h"
#include "qoStr.h"

class qoCtrlEvent;
class qoDraw;
class qoWinDropList;
class suGuiwFrameGraph;
class suGuiwToneLayers;
class suToneTremolo;
class suToneVibrato;
class suTremoloList;
class suVibratoList;
class suVoiceSetup;
class suWaveGen;
class suWs;

// What every panel under the tone editor's frame row shares (the partial,
// noise, basic-waveform, PCM and disc panels and the filter pane that
// stands in without a frame): the bindings its owner gives it, the row
// layout under the graph view, and the four ways a control edits the
// frame, each run here so every panel behaves alike:
//
// - a "Tr"/"Vib" drop-down choice (addModChoice): show fills its list with
//   "OFF" (value 0) and the layer's settings (position + 1); a press opens
//   it marking the frame's setting; the choice stores none for 0, else the
//   entry, then applies. The field shows the name, "OFF", or nothing
//   without a frame.
// - a slider (addSlider): a press follows it; 14 stores its value in the
//   frame at once (storeSliderValue), 15 applies (sliderReleased).
// - an in-place value (addValueField): a press opens the window's editor
//   with the field's text; the confirmed text (empty gives 0; a text with
//   no finite number changes nothing) goes to storeValue, then applies.
// - a check (addCheck): a press follows it; its report toggles the frame's
//   flag (toggleCheck), then applies.
//
// The graph view's frequency window is the edit state's: syncAxis shows
// it, and a range move in one panel's view (code 5 of a frame graph) is
// written back so every other panel shows it too.
//
// Without a frame, nothing a control reports changes any data. The owner
// calls setFrame (null) or clearFrame before the frame goes. Derived panels
// place their children in onLayout, add the hooks' writes and their own
// apply step. None of the bound objects is owned. Interface thread only.
class suGuiwToneFramePanel : public qoCtrlPanel {
public:
  // The sound windows' shared colour set when the skin exists; nothing
  // bound, owner value 0.
  suGuiwToneFramePanel();
  ~suGuiwToneFramePanel() override;

  // The colour set for every registered child and the view.
  bool setOwner(qoColorSet* owner) override;
  // The view (when hit) first, then the registered controls in the order
  // they were added; 1 when one took the press.
  int onMouseDown(qoCtrlEvent* event) override;
  // Offered to the view, the sliders, then the panel's own press tracking.
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool releasePresses() override;
  // A drop list's choice (high word 201, the row in code), else onNotify
  // with the id in the low word.
  bool onCommand(int source, unsigned command, int code) override;
  // onEditDone (b, text).
  int onCommandText(int a, int b, qoStr text) override;
  // The view and every child added, in that order.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // ---- what the owner calls
  // Stores it and hands it to the view. True.
  virtual bool setWorkstation(suWs* station);
  // Stores it and derives the edit state (the shown tone's; null without
  // one), which the view takes. True.
  virtual bool setLayerPanel(suGuiwToneLayers* panel);
  // Binds the frame and the layer's two lists, refills the Tr/Vib lists,
  // then syncAxis, showValues and layout. True.
  virtual bool show(int ownerValue, suWaveGen* frame, suTremoloList* tremolos,
                    suVibratoList* vibratos);
  // Stores it (null for none). True.
  virtual bool setFrame(suWaveGen* frame);
  // No frame and none of its layer's lists, then showValues: for the owner
  // before the frame or its layer goes. True.
  virtual bool clearFrame();
  // The edit state's axis and visible range into the view, then layout.
  // False without an edit state.
  virtual bool syncAxis();
  // The view's start into the edit state, then syncAxis. False without an
  // edit state or view.
  virtual bool writeBackAxis();
  // Writes the frame's values into the controls (the base: the Tr/Vib
  // fields), then updateEnabled. True.
  virtual bool showValues();
  // Enabled states; the base has none. True.
  virtual bool updateEnabled();
  // The frame marked changed, notifyToneChanged, then showValues. False
  // without a frame.
  virtual bool applyChange();
  // The tone's sound is out of date (sound state 1) and the instrument is
  // marked changed through the editor of the layer panel. True.
  virtual bool notifyToneChanged();
  // A confirmed in-place text: the value field with that edit id gets the
  // number. 1 when the id is one of the panel's.
  virtual int onEditDone(int id, qoStr text);
  // A child's report: the view's code 5 writes the axis back; a slider's 14
  // stores, 15 applies; a check's 1 toggles. True when taken.
  virtual bool onNotify(int id, int code);
  // A drop list's choice: value 0 stores none, else the entry at value - 1.
  // True when the id is a Tr/Vib choice of the panel.
  virtual bool onChoice(int id, int value);

  // ---- the hooks a derived panel fills (the base stores nothing)
  virtual bool storeSliderValue(int id, int value);
  // The end of a slider's drag (15): the base applies the change.
  virtual bool sliderReleased(int id);
  virtual bool storeValue(int id, double value);
  virtual bool toggleCheck(int id);
  // Where a Tr/Vib choice of that id keeps its setting in the frame: the
  // base answers the frame's first tremolo and vibrato references; null
  // without a frame.
  virtual suToneTremolo** tremoloSlot(int id);
  virtual suToneVibrato** vibratoSlot(int id);

  // ---- registering the children (done once by the derived constructor)
  // A child drawn with the panel and styled with it (labels and the like).
  void addChild(qoCtrl* child);
  void addModChoice(int id, bool vibrato, qoCtrl* field, qoWinDropList* list);
  void addSlider(qoCtrl* slider);
  void addCheck(qoCtrl* check);
  void addValueField(int editId, qoCtrl* field);
  // The frame graph whose axis follows the edit state (null for a panel
  // whose view is not one; it then overrides syncAxis and writeBackAxis).
  void setAxisGraph(suGuiwFrameGraph* graph);

  // ---- layout helpers: the colour set's row height and gap (20 and 4
  // without one)
  int rowHeight() const;
  int gap() const;
  // A label, its control right after it, then one gap; answers the next x.
  int placeLabelled(int x, int y, qoCtrl* label, int labelWidth, qoCtrl* control,
                    int controlWidth);

  suWs* workstation;
  suGuiwToneLayers* layerPanel;
  suVoiceSetup* editState;      // from the layer panel's tone
  suWaveGen* frame;             // null when none
  suTremoloList* tremolos;      // the frame's layer's
  suVibratoList* vibratos;
  int ownerValue;               // passed with the frame, kept unchanged
  suGuiwFrameGraph* axisGraph;  // the view, or null

protected:
  struct ModChoice {
    int id;
    bool vibrato;
    qoCtrl* field;
    qoWinDropList* list;
  };
  struct ValueField {
    int editId;
    qoCtrl* field;
  };
  const ModChoice* modChoice(int id) const;
  bool pressModChoice(qoCtrlEvent* event, const ModChoice& choice);
  bool fillModChoices();
  bool showModChoices();

  std::vector<qoCtrl*> m_children;
  std::vector<ModChoice> m_choices;
  std::vector<qoCtrl*> m_sliders;
  std::vector<qoCtrl*> m_checks;
  std::vector<ValueField> m_fields;
  // The origin the last draw used (window coordinates minus surface ones).
  int m_originX = 0;
  int m_originY = 0;
};
